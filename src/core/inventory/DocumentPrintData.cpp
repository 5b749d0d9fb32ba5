/*
 * Builds the data a report template prints for a stored document: the template file, a map of
 * header, party and total variables, and a "明细" table with one row per line. DocumentPrintData
 * loads the document and reads the party, the document's items and all warehouses into maps keyed
 * by id, then builds line rows while summing amount and quantity. Purchase documents also get a
 * "tmp_dyxsd" table with two lines per row, and sales deliveries add balance and return variables
 * and pad the detail table to whole pages. A type with no template raises an error before the
 * items are read.
 */
#include "core/inventory/DocumentPrintData.h"

#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/ExactSum.h"
#include "core/money/PartyBalances.h"
#include "core/inventory/DocumentStore.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "core/text/CapitalAmount.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cs {
namespace {

// Rows of a statement read whole (a server discards unread rows when the next
// statement runs), keyed by their first column.
QHash<int, QVariantMap> rowsById(Tdm& dm, const QString& sql, const QVariantList& params)
{
    // Column 0 is used only as the key. The other names are lowercased, so callers look up "ck_mc"
    // even where the SQL says CK_MC, and nulls become empty strings. A repeated key keeps the last
    // row.
    QSqlQuery q(dm.adoc);
    Exec(q, sql, params);
    QHash<int, QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 1; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i).isNull() ? QVariant(QString()) : q.value(i));
        rows.insert(q.value(0).toInt(), row);
    }
    return rows;
}

// An amount in capital figures; a negative total (a document of credits)
// reads with "负" in front instead of failing the print.
QString capitalText(double amount) { return amount < 0 ? QStringLiteral("负") + CapitalAmount(-amount) : CapitalAmount(amount); }

QVariantMap lineRow(int number, const DocumentLine& line, const QVariantMap& item, const QString& warehouse)
{
    // `number` is the 1-based grid position. `item` may be an empty map when the item is gone.
    QVariantMap row{
        {QStringLiteral("序号"), number},
        {QStringLiteral("sub_wpsl"), line.quantity},
        {QStringLiteral("sub_wpdj"), line.price},
        {QStringLiteral("sub_wpje"), line.amount},
        {QStringLiteral("sub_zqdj"), line.priceBeforeDiscount},
        {QStringLiteral("sub_zkl"), line.discountFactor},
        {QStringLiteral("sub_sl"), line.taxRate},
        {QStringLiteral("sub_bhsdj"), line.priceExTax},
        {QStringLiteral("sub_bz"), line.remark},
        {QStringLiteral("sub_bz1"), line.specText},
        {QStringLiteral("sub_ddbh"), line.orderNumber},
        {QStringLiteral("sub_ph"), line.batch},
        {QStringLiteral("ck_mc"), warehouse},
        // The line's own specification text, else the item's.
        {QStringLiteral("规格型号"), line.specText.trimmed().isEmpty() ? item.value(QStringLiteral("wp_gg")).toString() : line.specText},
    };
    // Without an item row, each of these fields prints as an empty string.
    for (const char* f : {"wp_no", "wp_mc", "wp_xh", "wp_gg", "wp_jldw", "wp_cplb"})
        row.insert(QString::fromLatin1(f), item.value(QString::fromLatin1(f), QString()));
    return row;
}

void addDeliveryVariables(Tdm& dm, const DocumentHeader& h, const QVariantMap& party, QVariantMap& v)
{
    // The remark line of a delivery: its receipt status and whether its prices include tax.
    const bool taxIncluded = party.value(QStringLiteral("dw_hsf")).toInt() != 0;
    // Example: payment note "未收" with a tax-included party prints "未收,含税价".
    v.insert(QStringLiteral("备注"),
             h.paymentNote + QLatin1Char(',') + (taxIncluded ? QStringLiteral("含税价") : QStringLiteral("不含税价")));
    // The party's balance before this document and now, and what was returned against it.
    v.insert(QStringLiteral("scje"), h.posted ? cs::PartyBalanceBefore(dm, h.partyId, h.id) : cs::PartyBalance(dm, h.partyId));
    v.insert(QStringLiteral("ye"), cs::PartyBalance(dm, h.partyId));
    ExactSum returned;
    // Sums the amounts of return lines whose sub_ddid is this document and which carry a
    // sub_xsddsubid; coalesce gives 0 when there are none.
    returned.add(Scalar(dm,
                        QStringLiteral("select coalesce(sum(sub_wpje), 0) from dbjlsub"
                                       " where sub_djlx = ? and sub_ddid = ? and sub_xsddsubid > 0"),
                        {code(DocType::SalesReturn), h.id}));
    v.insert(QStringLiteral("thje"), returned.value());
}

} // namespace

QString DocumentTemplateName(int type, const QString& partyPrintFormat)
{
    switch (static_cast<DocType>(type)) {
    case DocType::PurchaseReceipt: return QStringLiteral("采购入库单.rmf");
    case DocType::PurchaseReturn: return QStringLiteral("入库单退货单.rmf");
    // A trimmed, non-empty format other than "打印格式一" selects the alternative layout; an empty
    // format or that name selects the standard one.
    case DocType::SalesDelivery:
        return !partyPrintFormat.trimmed().isEmpty() && partyPrintFormat.trimmed() != QStringLiteral("打印格式一")
            ? QStringLiteral("销售单1.rmf")
            : QStringLiteral("销售单.rmf");
    case DocType::SalesReturn: return QStringLiteral("销售退货单.rmf");
    case DocType::OtherReceipt: return QStringLiteral("其他入库单.rmf");
    case DocType::OtherIssue: return QStringLiteral("其他出库单.rmf");
    case DocType::Loss: return QStringLiteral("报损单.rmf");
    case DocType::Overflow: return QStringLiteral("报溢单.rmf");
    // Any other type gets an empty name, and DocumentPrintData raises an error on it.
    default: return {};
    }
}

PrintRows TwoLinesPerRow(const PrintRows& lines)
{
    // Each pair maps a print field name to the key of a line row.
    static const char* const fields[][2] = {{"wpno", "wp_no"},    {"wpmc", "wp_mc"},    {"wpgg", "wp_gg"},     {"wpsl", "sub_wpsl"},
                                            {"wpdj", "sub_wpdj"}, {"wpje", "sub_wpje"}, {"wpjldw", "wp_jldw"}, {"xh", "序号"}};
    PrintRows rows;
    // Lines i and i+1 share one row, and the second half's names end in "1". Example: 5 lines give
    // 3 rows, and the third row's "…1" fields are null.
    for (int i = 0; i < lines.size(); i += 2) {
        QVariantMap row;
        row.insert(QStringLiteral("id"), int(rows.size()) + 1);
        for (int half = 0; half < 2; ++half) {
            const bool present = i + half < lines.size();
            for (const auto& f : fields) {
                const QString name = QString::fromUtf8(f[0]) + (half ? QStringLiteral("1") : QString());
                row.insert(name, present ? lines[i + half].value(QString::fromUtf8(f[1])) : QVariant());
            }
        }
        rows << row;
    }
    return rows;
}

void PadToFullPages(PrintRows& lines, int perPage)
{
    // A page size of 0 or below leaves the lines unpadded.
    if (perPage <= 0)
        return;
    // Rounds up to whole pages, then keeps at least one page and at most six. Example with 10 per
    // page: 0 lines become 10, 13 become 20, and 75 stay 75, because the cap is 60 and rows are
    // only ever added.
    const int full = (int(lines.size()) + perPage - 1) / perPage * perPage;
    const int target = std::min(std::max(full, perPage), 6 * perPage);
    while (lines.size() < target)
        lines << QVariantMap{{QStringLiteral("序号"), int(lines.size()) + 1}};
}

DocumentPrint DocumentPrintData(Tdm& dm, int documentId)
{
    const StoredDocument doc = LoadDocument(dm, documentId);
    const DocumentHeader& h = doc.header;
    // A missing party, such as id 0, yields an empty map; its fields then print empty and the
    // template falls back to the standard one.
    const QVariantMap party = rowsById(dm,
                                       QStringLiteral("select ID, dw_no, dw_mc, dw_lxr, dw_lxdh, dw_sjhm, dw_czhm, dw_khdz,"
                                                      " dw_hsf, dw_dygs from jc_dwinfo where ID = ?"),
                                       {h.partyId})
                                  .value(h.partyId);
    DocumentPrint out;
    out.templateName = DocumentTemplateName(h.type, party.value(QStringLiteral("dw_dygs")).toString());
    // Checked before the items and warehouses are read, so a type without a template costs only
    // the document and party reads.
    if (out.templateName.isEmpty())
        RaiseError(QStringLiteral("此类单据没有打印模板"));

    const QHash<int, QVariantMap> items = rowsById(dm,
                                                   QStringLiteral("select ID, wp_no, wp_mc, wp_xh, wp_gg, wp_jldw, wp_cplb from jc_wpinfo"
                                                                  " where ID in (select sub_wpid from dbjlsub where sub_id = ?)"),
                                                   {documentId});
    // Every warehouse is read, because both the header and each line can name one; an unknown id
    // prints as an empty name.
    const QHash<int, QVariantMap> warehouses = rowsById(dm, QStringLiteral("select ID, CK_MC from jc_ckinfo"), {});
    auto warehouseName = [&](int id) { return warehouses.value(id).value(QStringLiteral("ck_mc")).toString(); };

    PrintRows lines;
    ExactSum total, quantity;
    for (const DocumentLine& line : doc.lines) {
        // The number is the count before appending, giving 1, 2, 3 … in line order.
        lines << lineRow(int(lines.size()) + 1, line, items.value(line.itemId), warehouseName(line.warehouseId));
        total.add(line.amount);
        quantity.add(line.quantity);
    }

    QVariantMap& v = out.data.variables;
    v = QVariantMap{
        {QStringLiteral("公司名称"), CompanyHeading(dm)},
        {QStringLiteral("单据编号"), h.number},
        {QStringLiteral("登记日期"), h.date},
        {QStringLiteral("仓库名称"), warehouseName(h.warehouseId)},
        {QStringLiteral("制单员"), h.maker},
        {QStringLiteral("经手人"), h.handler},
        {QStringLiteral("单据备注"), h.remark},
        {QStringLiteral("客户订单号"), h.customerOrderNo},
        {QStringLiteral("收款情况"), h.paymentNote},
        {QStringLiteral("币别"), h.currency},
        {h.type < code(DocType::SalesDelivery) ? QStringLiteral("付款金额") : QStringLiteral("收款金额"), h.paidNow},
        {QStringLiteral("优惠金额"), h.discount},
        {QStringLiteral("总数量"), quantity.value()},
        {QStringLiteral("总金额"), total.value()},
        {QStringLiteral("大写金额"), capitalText(total.value())},
        {QStringLiteral("打印人"), CurrentSession().operatorName},
        {QStringLiteral("打印日期"), QDate::currentDate()},
        {QStringLiteral("领料人"), h.requisitioner},
        {QStringLiteral("出入类型"), Scalar(dm, QStringLiteral("select crlx from JC_QTCRLX where id = ?"), {h.inOutType}).toString()},
    };
    const struct {
        const char* variable;
        const char* column;
    } partyFields[] = {
        {"单位编号", "dw_no"},   {"单位名称", "dw_mc"},   {"联系人", "dw_lxr"},    {"联系电话", "dw_lxdh"},
        {"手机号码", "dw_sjhm"}, {"传真号码", "dw_czhm"}, {"送货地址", "dw_khdz"},
    };
    // Inserted after the base map has been assigned, because that assignment replaces the whole
    // map.
    for (const auto& f : partyFields)
        v.insert(QString::fromUtf8(f.variable), party.value(QString::fromLatin1(f.column), QString()));

    // Built from the unpadded lines; padding is applied only to deliveries.
    if (isPurchaseDocument(h.type))
        out.data.tables.insert(QStringLiteral("tmp_dyxsd"), TwoLinesPerRow(lines));
    if (h.type == code(DocType::SalesDelivery)) {
        addDeliveryVariables(dm, h, party, v);
        // Padding must come before the detail table is inserted below, because the table is stored
        // as a copy of `lines`.
        PadToFullPages(lines, tdblink::of(dm).deliveryBlankRows());
    }
    out.data.tables.insert(QStringLiteral("明细"), lines);
    return out;
}

} // namespace cs
