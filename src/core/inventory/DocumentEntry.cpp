/*
 * Reads what the stock document screens need while a clerk enters a document: paging ids, the grid
 * rows of a stored document, party fields, header lists, items matching typed text, and draft rows
 * built from price records, open order lines and returnable delivery lines. The SQL shown here is
 * all selects, run through rowsOf (TWEXTOOL::OpenSql into a DataSet) or a QSqlQuery on dm.adoc.
 * Rows that take numbers from a record, an order or a delivery get them through TypeCells, which
 * types quantity, tax rate, discount and prices in grid order so that the remaining cells follow
 * the line arithmetic a clerk's typing follows. A return row is linked either to a delivery line
 * (linkToDelivery) or to an open sales order line, and each route sets the link fields
 * differently.
 */
#include "core/inventory/DocumentEntry.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/Tdbjl.h"
#include "core/frame/DocType.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Operators.h"
#include "core/system/tdblink.h"

#include <QSqlQuery>
#include "core/inventory/OrderLookups.h"
#include "core/inventory/PriceLookups.h"

namespace cs {
namespace {

// Each helper reads the cell in row `r` of a named column and converts it to a double, an int or
// text; num, integer and text are used by every row builder below.
double num(const DataSet& ds, int r, const char* field) { return ds.value(r, QString::fromLatin1(field)).toDouble(); }
int integer(const DataSet& ds, int r, const char* field) { return ds.value(r, QString::fromLatin1(field)).toInt(); }
QString text(const DataSet& ds, int r, const char* field) { return ds.value(r, QString::fromLatin1(field)).toString(); }

// Sets the item id and the five item texts only; the category and the warehouse name are left as
// they are, and the callers set quantity and prices afterwards.
void itemTexts(DraftRow& row, const DataSet& ds, int r)
{
    row.line.itemId = integer(ds, r, "sub_wpid");
    row.itemNo = text(ds, r, "wp_no");
    row.itemName = text(ds, r, "wp_mc");
    row.model = text(ds, r, "wp_xh");
    row.size = text(ds, r, "wp_gg");
    row.unit = text(ds, r, "wp_jldw");
}

// Each call opens a fresh DataSet, so its result never shares rows with an earlier read.
DataSet rowsOf(Tdm& dm, const QString& sql, const QVariantList& params = {})
{
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows, sql, params);
    return rows;
}

// Items that a document may take: leaves, in use.
const char* kPickableItems = " coalesce(wp_sfxj, '') <> '*' and coalesce(wp_tyf, 0) = 0";

} // namespace

QVector<int> DocumentIdsOfType(Tdm& dm, int type)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select ID from dbjl where DJLX = ? order by ID"), {type});
    QVector<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool DocumentExists(Tdm& dm, int id, int type)
{
    // An id of 0 or below returns false without querying; otherwise the document exists when the
    // scalar select returns a valid value, meaning a row with that ID and type was found.
    return id > 0 && Scalar(dm, QStringLiteral("select ID from dbjl where ID = ? and DJLX = ?"), {id, type}).isValid();
}

QVector<DraftRow> DraftRowsOf(Tdm& dm, const StoredDocument& doc)
{
    const DataSet items = rowsOf(dm,
                                 QStringLiteral("select a.autoid, b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw, b.wp_cplb, c.ck_mc"
                                                " from dbjlsub a left join jc_wpinfo b on a.sub_wpid = b.id"
                                                " left join jc_ckinfo c on c.ID = a.sub_ckid where a.sub_id = ?"),
                                 {doc.header.id});
    QVector<DraftRow> rows;
    for (const DocumentLine& line : doc.lines) {
        DraftRow row;
        row.line = line;
        // A negative index means the line's autoid was not in the result, and the row then keeps
        // empty texts.
        const int r = items.locate(QStringLiteral("autoid"), line.autoid);
        if (r >= 0) {
            row.itemNo = text(items, r, "wp_no");
            row.itemName = text(items, r, "wp_mc");
            row.model = text(items, r, "wp_xh");
            row.size = text(items, r, "wp_gg");
            row.unit = text(items, r, "wp_jldw");
            // A category stored on the line wins over the item's current category, so a category
            // saved with the document is shown unchanged.
            row.category = line.category.isEmpty() ? text(items, r, "wp_cplb") : line.category;
            row.warehouseName = text(items, r, "ck_mc");
        }
        rows << row;
    }
    return rows;
}

DeliveryTotals DeliveryTotalsOf(Tdm& dm, int documentId)
{
    DeliveryTotals t;
    Tdbjl doc(dm);
    if (documentId <= 0 || !doc.LoadById(documentId))
        return t;
    t.salesRate = doc.xszkl();
    t.total = doc.jsje();
    t.prepaidRate = doc.yczkl();
    t.afterDiscount = doc.zhje();
    return t;
}

PartyInfo PartyInfoOf(Tdm& dm, int partyId)
{
    PartyInfo info;
    TJC_DWINFO party(dm);
    if (partyId <= 0 || !party.LoadById(partyId))
        return info;
    info.id = partyId;
    info.number = party.dw_no();
    info.name = party.dw_mc();
    info.contact = party.dw_lxr();
    info.address = party.dw_khdz();
    info.mobile = party.dw_sjhm();
    info.phone = party.dw_lxdh();
    info.fax = party.dw_czhm();
    info.taxIncluded = party.dw_hsf();
    info.printFormat = party.dw_dygs();
    return info;
}

DataSet DocumentWarehouses(Tdm& dm, const Tkh_yhyinfo* op, int documentId)
{
    const SqlCondition allowed = WarehouseRestriction(op);
    QString sql = QStringLiteral("select id, ck_mc from jc_ckinfo where 1 = 1");
    QVariantList params;
    // Without a restriction every warehouse is listed. With one, its text is placed inside the
    // parentheses after "1 = 1", and the "or" adds the warehouses already on this document's
    // lines. Its parameters come first and documentId last, matching the placeholder order.
    if (!allowed.sql.isEmpty()) {
        // The operator's own warehouses, and those the document already uses.
        sql = QStringLiteral("select id, ck_mc from jc_ckinfo where (1 = 1") + allowed.sql
            + QStringLiteral(" or id in (select sub_ckid from dbjlsub where sub_id = ?))");
        params = allowed.params;
        params << documentId;
    }
    return rowsOf(dm, sql + QStringLiteral(" order by id"), params);
}

DataSet MoneyAccounts(Tdm& dm) { return rowsOf(dm, QStringLiteral("select id, zk_mc from jc_zkinfo order by id")); }

DataSet Currencies(Tdm& dm) { return rowsOf(dm, QStringLiteral("select BBFH, BBMC from jc_bb order by ID")); }

DataSet Handlers(Tdm& dm) { return rowsOf(dm, QStringLiteral("select kh_no, kh_xm from kh_yhyinfo order by kh_no")); }

DataSet QuickPickItems(Tdm& dm, const QString& typed, const QString& region, bool anyRegion, int limit)
{
    // Numbers and mnemonics match whatever case the clerk typed them in.
    const QString like = QLatin1Char('%') + typed.trimmed().toUpper() + QLatin1Char('%');
    // Parameters follow the placeholders: five patterns, then the anyRegion flag (1 skips the
    // region test), the trimmed region and the limit. Because of coalesce, an empty region matches
    // the items that have no wp_qy.
    return rowsOf(dm,
                  QStringLiteral("select id, wp_no, wp_mc, wp_xh, wp_gg, wp_jldw, wp_bz from jc_wpinfo"
                                 " where (upper(wp_no) like ? or wp_mc like ? or upper(wp_xh) like ? or upper(wp_gg) like ?"
                                 " or upper(wp_zjm) like ?)"
                                 " and %1 and (? = 1 or coalesce(wp_qy, '') = ?) order by wp_no limit ?")
                      .arg(QLatin1String(kPickableItems)),
                  {like, like, like, like, like, anyRegion ? 1 : 0, region.trimmed(), limit});
}

DataSet QuickPickItemsPartyFirst(Tdm& dm, const QString& typed, const QString& region, int limit)
{
    // At most two queries are run: the second, with any region, only when the party's region finds
    // nothing.
    DataSet own = QuickPickItems(dm, typed, region, false, limit);
    return own.recordCount() > 0 ? own : QuickPickItems(dm, typed, region, true, limit);
}

LineMasks CompanyMasks(Tdm& dm) { return {tdblink::of(dm).priceMask(), tdblink::of(dm).amountMask()}; }

// When the item cannot be loaded the row is left untouched. The category is also copied onto the
// line, where DraftRowsOf prefers it to the item's own category.
void FillRowFromItem(Tdm& dm, DraftRow& row, int itemId, bool withRemark)
{
    TJC_WPINFO item(dm);
    if (!item.LoadById(itemId))
        return;
    row.line.itemId = itemId;
    row.itemNo = item.WP_NO();
    row.itemName = item.WP_MC();
    row.model = item.WP_XH();
    row.size = item.WP_GG();
    row.unit = item.WP_JLDW();
    row.category = item.wp_cplb();
    row.line.category = row.category;
    if (withRemark)
        row.line.remark = item.WP_BZ();
}

void ProposePurchasePrice(Tdm& dm, DraftRow& row, int partyId, const QDate& date, bool itemPurchasePrice)
{
    const auto record = PriceRecordAt(dm, row.line.itemId, partyId, date);
    DocumentLine& l = row.line;
    // A stored factor of 0 is typed as 1, meaning no discount.
    const double discount = record->zkl() == 0 ? 1 : record->zkl();
    // Typed as the record holds them: the price gives the amount, the price
    // excluding tax and (typed last) the price before discount.
    TypeCells(code(DocType::PurchaseReceipt), {}, l,
              {.quantity = l.quantity, .taxRate = record->wpsl(), .discount = discount, .price = record->wpdj()});
    // With the item's purchase price as the price before discount, that
    // price is shown beside the record's price, not derived from it.
    if (itemPurchasePrice) {
        TJC_WPINFO item(dm);
        // Set after TypeCells, so it replaces the derived base price rather than feeding the
        // arithmetic; an item that cannot be loaded gives 0.
        l.priceBeforeDiscount = item.LoadById(l.itemId) ? item.wp_cgdj() : 0;
    }
}

void ProposeSalesPrice(Tdm& dm, DraftRow& row, int partyId, const QDate& date, const LineMasks& masks, bool itemPrice)
{
    const auto record = PriceRecordAt(dm, row.line.itemId, partyId, date);
    DocumentLine& l = row.line;
    // The base price is chosen first, because the float edit below derives the price from it.
    // Example: base 10 and float 5 give a price of 10.5 before the price mask.
    if (itemPrice) {
        TJC_WPINFO item(dm);
        l.priceBeforeDiscount = item.LoadById(l.itemId) ? item.WP_LSJG() : 0;
    } else {
        l.priceBeforeDiscount = record->zqdj();
    }
    l.discountFactor = record->zkl();
    l.taxRate = 0;
    // The float edit recomputes price, price excluding tax and amount.
    ApplyLineEdit(LineRules::SalesDelivery, l, LineField::Discount, l.discountFactor, masks);
    // With the tax rate forced to 0 the price excluding tax equals the price; it is copied after
    // ApplyLineEdit so that it takes the masked price.
    l.priceExTax = l.price;
}

DataSet OpenOrderLines(Tdm& dm, int orderType, int partyId)
{
    // Returns are added back. Example: ordered 10, delivered 6, returned 1 gives sub_wsl 5, and
    // the line is listed because 10 > 6 − 1.
    QString sql = QStringLiteral("select 0 as sub_xz, AUTOID, SUB_FID, SUB_WPID, SUB_DDSL, SUB_FHSL, SUB_THSL,"
                                 " SUB_DDSL - SUB_FHSL + SUB_THSL as sub_wsl, SUB_WPDJ, sub_wpsl, sub_wpbhsdj, sub_ph,"
                                 " sub_xflh, sub_xsddsubid, SUB_BZ, DJBH, DJRQ, DWID, dw_mc, khddh, bbfh,"
                                 " WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW"
                                 " from VIEW_xsdd where djlx = ? and DJZT = 0 and coalesce(shzt, 0) = 1"
                                 " and SUB_DDSL > SUB_FHSL - SUB_THSL");
    QVariantList params{orderType};
    // A party id of 0 or below lists every party's lines.
    if (partyId > 0) {
        sql += QStringLiteral(" and DWID = ?");
        params << partyId;
    }
    sql += QStringLiteral(" order by DJBH, AUTOID");
    return rowsOf(dm, sql, params);
}

DataSet PartiesWithOpenOrders(Tdm& dm, int orderType)
{
    // Uses the same conditions as OpenOrderLines, so each party listed here has at least one line
    // there.
    return rowsOf(dm,
                  QStringLiteral("select id, dw_no, dw_mc from jc_dwinfo where id in (select DWID from VIEW_xsdd"
                                 " where DJZT = 0 and djlx = ? and coalesce(shzt, 0) = 1"
                                 " and SUB_DDSL > SUB_FHSL - SUB_THSL) order by dw_no"),
                  {orderType});
}

namespace {

void orderRowBasics(DraftRow& row, const DataSet& ds, int r)
{
    itemTexts(row, ds, r); // field names match without regard to case
    // The quantity proposed is the outstanding one (sub_wsl), not the ordered quantity. The order
    // is linked by its id (SUB_FID) and the line by AUTOID.
    row.line.quantity = num(ds, r, "sub_wsl");
    row.line.orderId = integer(ds, r, "SUB_FID");
    row.line.orderLineId = integer(ds, r, "AUTOID");
    row.line.orderNumber = text(ds, r, "DJBH");
    row.line.customerPartNo = text(ds, r, "sub_xflh");
}

} // namespace

DraftRow PurchaseRowFromOrderLine(const DataSet& ds, int r)
{
    DraftRow row;
    orderRowBasics(row, ds, r);
    DocumentLine& l = row.line;
    // Discount 1 and the order's price typed last, with no masks; the remaining cells are derived
    // from them.
    TypeCells(code(DocType::PurchaseReceipt), {}, l,
              {.quantity = l.quantity, .taxRate = num(ds, r, "sub_wpsl"), .discount = 1, .price = num(ds, r, "SUB_WPDJ")});
    // The batch and the sales order line the purchase line refers to are carried over unchanged.
    l.batch = text(ds, r, "sub_ph");
    l.linkedLineId = integer(ds, r, "sub_xsddsubid");
    return row;
}

DraftRow DeliveryRowFromOrderLine(Tdm& dm, const DataSet& ds, int r, int partyId, const QDate& date)
{
    DraftRow row;
    orderRowBasics(row, ds, r);
    // The price comes from the customer's price record at `date`; the order line's own SUB_WPDJ is
    // not used. CompanyMasks is read again for each row built.
    const auto record = PriceRecordAt(dm, row.line.itemId, partyId, date);
    DocumentLine& l = row.line;
    // The record's price is typed last, so it stands as agreed; the amount
    // and the price excluding tax follow it through the company's masks.
    TypeCells(code(DocType::SalesDelivery), CompanyMasks(dm), l,
              {.quantity = l.quantity,
               .taxRate = record->wpsl(),
               .discount = record->zkl(),
               .basePrice = record->zqdj(),
               .price = record->wpdj()});
    // The customer's order number becomes the line remark.
    l.remark = text(ds, r, "khddh");
    return row;
}

namespace {

// Parameters: the delivery type, then the party. Only approved deliveries (sh = 1) whose lines are
// not yet fully returned are read. Example: delivered 8, returned 3 gives sub_ksl 5. Callers
// append their own conditions and ordering.
const char* kReturnableLines = "select 0 as sub_chk, a.autoid, a.sub_id, a.sub_wpid, a.sub_wpsl, a.sub_thsl,"
                               " a.sub_wpsl - a.sub_thsl as sub_ksl, a.sub_zqdj, a.sub_wpdj, a.sub_zkl, a.sub_sl,"
                               " a.sub_bhsdj, a.sub_bz, a.sub_shrq, d.djbh as sub_djbh,"
                               " b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw"
                               " from dbjlsub a join dbjl d on d.ID = a.sub_id left join jc_wpinfo b on b.id = a.sub_wpid"
                               " where d.djlx = ? and d.sh = 1 and a.sub_thsl < a.sub_wpsl and a.sub_dwid = ?";

void linkToDelivery(DraftRow& row, const DataSet& ds, int r)
{
    // The row's current quantity is typed: ReturnRowFromDeliveryLine sets the returnable quantity
    // first, while LinkReturnToLatestDelivery keeps the quantity already on the row.
    DocumentLine& l = row.line;
    // The delivery's prices typed into the return: the amount and the price
    // excluding tax follow the return's own arithmetic.
    TypeCells(code(DocType::SalesReturn), {}, l,
              {.quantity = l.quantity,
               .taxRate = num(ds, r, "sub_sl"),
               .discount = num(ds, r, "sub_zkl"),
               .basePrice = num(ds, r, "sub_zqdj"),
               .price = num(ds, r, "sub_wpdj")});
    l.remark = text(ds, r, "sub_bz");
    // orderId and orderNumber take the delivery's id and number, linkedLineId takes the delivery
    // line, and orderLineId is cleared so the row is not tied to a sales order line as well.
    l.orderId = integer(ds, r, "sub_id");
    l.linkedLineId = integer(ds, r, "autoid");
    l.orderNumber = text(ds, r, "sub_djbh");
    l.orderLineId = 0;
}

} // namespace

DataSet ReturnableDeliveryLines(Tdm& dm, int partyId, const QString& filter)
{
    QString sql = QString::fromLatin1(kReturnableLines);
    QVariantList params{code(DocType::SalesDelivery), partyId};
    // A blank filter adds no condition; otherwise name and model are matched as typed, without
    // changing case.
    if (!filter.trimmed().isEmpty()) {
        const QString like = QLatin1Char('%') + filter.trimmed() + QLatin1Char('%');
        sql += QStringLiteral(" and (b.wp_mc like ? or b.wp_xh like ?)");
        params << like << like;
    }
    sql += QStringLiteral(" order by a.sub_shrq desc, a.autoid desc");
    return rowsOf(dm, sql, params);
}

DraftRow ReturnRowFromDeliveryLine(const DataSet& ds, int r)
{
    DraftRow row;
    itemTexts(row, ds, r);
    // Set before linkToDelivery, which types the row's quantity.
    row.line.quantity = num(ds, r, "sub_ksl");
    linkToDelivery(row, ds, r);
    return row;
}

bool LinkReturnToLatestDelivery(Tdm& dm, DraftRow& row, int partyId)
{
    // The same returnable-line query narrowed to the row's item; only the newest line (by approval
    // date, then autoid) is taken.
    const DataSet ds = rowsOf(
        dm, QString::fromLatin1(kReturnableLines) + QStringLiteral(" and a.sub_wpid = ? order by a.sub_shrq desc, a.autoid desc limit 1"),
        {code(DocType::SalesDelivery), partyId, row.line.itemId});
    if (ds.recordCount() == 0)
        return false;
    linkToDelivery(row, ds, 0);
    return true;
}

bool LinkReturnToOpenOrder(Tdm& dm, DraftRow& row, int partyId)
{
    const int lineId = cs::FindOpenOrderLine(dm, partyId, row.line.itemId);
    // An id of 0 or below means no open order line was found.
    if (lineId <= 0)
        return false;
    const DataSet ds = rowsOf(dm,
                              QStringLiteral("select SUB_FID, SUB_DDSL - SUB_FHSL + SUB_THSL as sub_wsl, SUB_WPDJ, sub_wpsl,"
                                             " sub_wpbhsdj, DJBH from VIEW_xsdd where AUTOID = ?"),
                              {lineId});
    // The order line may not be readable through VIEW_xsdd, and then nothing on the row changes.
    if (ds.recordCount() == 0)
        return false;
    DocumentLine& l = row.line;
    l.orderId = integer(ds, 0, "SUB_FID");
    l.orderLineId = lineId;
    l.orderNumber = text(ds, 0, "DJBH");
    // The quantity becomes the order's outstanding quantity; no discount or base price is typed,
    // and the delivery link fields are left as they were.
    TypeCells(code(DocType::SalesReturn), {}, l,
              {.quantity = num(ds, 0, "sub_wsl"), .taxRate = num(ds, 0, "sub_wpsl"), .price = num(ds, 0, "SUB_WPDJ")});
    return true;
}

} // namespace cs
