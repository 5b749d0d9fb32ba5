/*
 * Imports customer prices from spreadsheet rows in two passes. collectRows reads and checks every
 * row of the sheet, or of the ticked sheets, carrying a customer name down to the rows below it
 * and recording each faulty row by its sheet row number. Only when no row has a fault does
 * writeRows open one transaction, where each row finds or creates its customer party and item and
 * then overwrites or adds a price record. A write error or a cancel from the progress callback
 * leaves nothing written. Within one import, each customer name is looked up or created only once.
 */
#include "core/trade/PriceImport.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/base/Errors.h"
#include "core/inventory/PriceRecords.h"
#include "core/parties/Parties.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace cs {
namespace {

// Zero-based sheet columns; column 3 has no field and is never read.
enum Column { kCustomer = 0, kContact = 1, kPhone = 2, kItem = 4, kModel = 5, kUnit = 6, kPrice = 7, kRemark = 8 };

// One sheet row as it will be written.
struct PriceRow {
    // This is the loop index r + 1, so the title row and blank rows still count in the numbering.
    int sheetRow = 0; // 1-based, as the user sees it
    QString customer, contact, phone, item, model, unit, remark;
    double price = 0;
};

// What tells the title row from a row of prices.
const TitleRule kTitles{{QStringLiteral("客户名称"), QStringLiteral("客户"), QStringLiteral("联系人"), QStringLiteral("电话"),
                         QStringLiteral("物品名称"), QStringLiteral("品名"), QStringLiteral("型号"), QStringLiteral("单位"),
                         QStringLiteral("计量单位"), QStringLiteral("单价"), QStringLiteral("价格"), QStringLiteral("备注")},
                        {kPrice}};

// The longest text each column's field holds.
struct Width {
    // A pointer to a member lets check() test each field's length in one loop.
    QString PriceRow::*field;
    int max;
    const char* caption;
};
// For example, a customer name of 41 characters gives the fault "客户名称超过40个字".
const Width kWidths[] = {
    {&PriceRow::customer, 40, "客户名称"}, {&PriceRow::contact, 20, "联系人"}, {&PriceRow::phone, 20, "电话"},
    {&PriceRow::item, 40, "物品名称"},     {&PriceRow::model, 30, "型号"},     {&PriceRow::unit, 10, "计量单位"},
    {&PriceRow::remark, 200, "备注"},
};

// The row's faults, "" when it can be written.
QString check(const PriceRow& row)
{
    // All of a row's faults are joined with a full-width semicolon into one text.
    QStringList faults;
    if (row.customer.isEmpty())
        faults << QStringLiteral("客户名称为空");
    if (row.item.isEmpty())
        faults << QStringLiteral("物品名称为空");
    for (const Width& w : kWidths)
        if ((row.*w.field).size() > w.max)
            faults << QStringLiteral("%1超过%2个字").arg(QString::fromUtf8(w.caption)).arg(w.max);
    return faults.join(QStringLiteral("；"));
}

int customerId(Tdm& dm, const PriceRow& row, bool taxIncluded)
{
    // The match is by exact name only, with no filter on the party's kind, and the lowest ID wins
    // when names repeat.
    const QVariant found = Scalar(dm, QStringLiteral("select ID from jc_dwinfo where dw_mc = ? order by ID limit 1"), {row.customer});
    if (found.isValid())
        return found.toInt();
    PartyCard card;
    card.kind = QStringLiteral("K");
    // A new party's number is the highest ID plus 1 as text: with a highest ID of 57 it is "58",
    // and "1" on an empty table.
    card.number = QString::number(Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_dwinfo")).toInt());
    card.name = row.customer;
    card.contact = row.contact;
    card.phone = row.phone;
    card.taxIncluded = taxIncluded;
    return SavePartyCard(dm, card, {});
}

int itemId(Tdm& dm, const PriceRow& row)
{
    TJC_WPINFO item(dm);
    item.setWP_MC(row.item);
    item.setWP_XH(row.model);
    item.setwp_qy(row.customer);
    // The item is looked up by name and model with the customer's name as its region.
    item.FindOrCreateByName();
    // A blank cell leaves what the item already has.
    const bool unit = !row.unit.isEmpty() && row.unit != item.WP_JLDW();
    const bool remark = !row.remark.isEmpty() && row.remark != item.WP_BZ();
    if (unit)
        item.setWP_JLDW(row.unit);
    if (remark)
        item.setWP_BZ(row.remark);
    if (unit || remark)
        item.Save();
    return item.ID();
}

void writeRow(Tdm& dm, const PriceRow& row, const PriceImportOptions& options, QHash<QString, int>& customers)
{
    // The cache lasts for one writeRows call, so a customer created for an earlier row is not
    // created again for a later one.
    if (!customers.contains(row.customer))
        customers.insert(row.customer, customerId(dm, row, options.taxIncluded));
    const int partyId = customers.value(row.customer);
    const int item = itemId(dm, row);
    TJC_KHWPZL record(dm);
    // The party's latest record for this item, by date and then by id, is overwritten; older
    // records stay as they are. When there is none, a new record is written.
    const QVariant existing = Scalar(dm,
                                     QStringLiteral("select id from JC_KHWPZL where wpid = ? and dwid = ?"
                                                    " order by djrq desc, id desc limit 1"),
                                     {item, partyId});
    if (existing.isValid())
        record.LoadById(existing);
    record.setdwid(partyId);
    record.setwpid(item);
    record.setkhlb(QStringLiteral("K"));
    record.setdjrq(QDateTime(options.date, QTime(0, 0)));
    record.setly(QStringLiteral("手动"));
    record.setcpzy(QStringLiteral("xls导入"));
    record.setzqdj(row.price);
    // With rate 0 and tax rate 0, the price and the base price are both the sheet's price as it
    // stands.
    record.setzkl(0);
    record.setwpdj(row.price);
    record.setwpsl(0);
    StorePriceRecord(record);
}

} // namespace

QStringList PriceImportCustomers(const Sheet& sheet)
{
    QStringList names;
    // Lists distinct trimmed names in sheet order from the first data row on. Unlike collectRows,
    // it carries no name down to the rows below.
    for (int r = FindDataRows(sheet, kTitles).first; r < sheet.rows.size(); ++r) {
        const QString name = sheet.cell(r, kCustomer).trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

namespace {

// Checks the rows of one sheet (of the chosen customers; all of them when
// `chosen` is null), adding its good rows to `rows` and its faults to
// `result`; `sheetName` prefixes the faults of a workbook's sheets.
void collectRows(const Sheet& sheet, const QSet<QString>* chosen, const QString& sheetName, QList<PriceRow>& rows, ImportResult& result)
{
    const DataRows data = FindDataRows(sheet, kTitles);
    result.read += data.count;
    // titleSkipped is ORed across sheets, so it is set if any sheet had a title row.
    result.titleSkipped = result.titleSkipped || data.titleSkipped;
    QString customer;
    for (int r = data.first; r < sheet.rows.size(); ++r) {
        if (IsBlankRow(sheet.rows[r]))
            continue;
        const QString named = sheet.cell(r, kCustomer).trimmed();
        // A blank customer cell inherits the last name above it, even across skipped blank rows:
        // rows under "A" belong to A until another name appears.
        if (!named.isEmpty())
            customer = named;
        // Rows that come before any named customer pass this filter and then fail check() for the
        // empty name. With an empty chosen set, every row under a named customer is skipped.
        if (chosen && !customer.isEmpty() && !chosen->contains(customer))
            continue;
        PriceRow row{r + 1,
                     customer,
                     sheet.cell(r, kContact).trimmed(),
                     sheet.cell(r, kPhone).trimmed(),
                     sheet.cell(r, kItem).trimmed(),
                     sheet.cell(r, kModel).trimmed(),
                     sheet.cell(r, kUnit).trimmed(),
                     sheet.cell(r, kRemark).trimmed()};
        QString fault = check(row);
        const QString priceText = sheet.cell(r, kPrice).trimmed();
        bool number = true;
        // An empty price counts as 0. Text that does not parse, or parses to infinity or NaN, adds
        // the price fault: "12.5" gives 12.5, while "abc" is a fault.
        row.price = priceText.isEmpty() ? 0 : priceText.toDouble(&number);
        if (!number || !std::isfinite(row.price)) {
            const QString bad = QStringLiteral("单价“%1”不是数字").arg(priceText);
            fault = fault.isEmpty() ? bad : fault + QStringLiteral("；") + bad;
        }
        // When a sheet name is given, the fault text is prefixed with the name of the sheet it
        // came from.
        if (!fault.isEmpty())
            result.failures.append({row.sheetRow, sheetName.isEmpty() ? fault : QStringLiteral("工作表“%1”：%2").arg(sheetName, fault)});
        else
            rows.append(row);
    }
}

// Writes the checked rows; `result` holds what reading them found.
ImportResult writeRows(Tdm& dm, const QList<PriceRow>& rows, const PriceImportOptions& options, const ImportProgress& progress,
                       ImportResult result)
{
    // This check raises before the transaction opens.
    if (rows.isEmpty())
        RaiseError(QStringLiteral("没有可导入的数据"));

    TransactionGuard guard(dm);
    QHash<QString, int> customers;
    for (int i = 0; i < rows.size(); ++i) {
        try {
            writeRow(dm, rows[i], options, customers);
        } catch (const Error& e) {
            // Every check passed, so this is a rule of the items or parties:
            // it names the row and the whole import is undone.
            RaiseError(QStringLiteral("第 %1 行：%2")
                           .arg(rows[i].sheetRow)
                           .arg(e.text().startsWith(QStringLiteral("错误:")) ? e.text().mid(3) : e.text()));
        }
        // Progress is reported after each row with the count written so far and the total;
        // returning false cancels, and saved stays 0.
        if (progress && !progress(i + 1, int(rows.size()))) {
            result.cancelled = true;
            return result; // the guard rolls every row back
        }
    }
    guard.commit();
    result.saved = int(rows.size());
    return result;
}

} // namespace

ImportResult ImportPrices(Tdm& dm, const Sheet& sheet, const PriceImportOptions& options, const ImportProgress& progress)
{
    // The date is checked before any row is read.
    if (!options.date.isValid())
        RaiseError(QStringLiteral("导入日期不正确"));
    const QSet<QString> chosen(options.customers.begin(), options.customers.end());
    ImportResult result;
    QList<PriceRow> rows;
    collectRows(sheet, &chosen, QString(), rows, result);
    // Any row fault returns the findings without writing, so saved stays 0.
    return result.failures.isEmpty() ? writeRows(dm, rows, options, progress, result) : result;
}

ImportResult ImportPriceSheets(Tdm& dm, const QList<NamedSheet>& sheets, const QStringList& ticked, const PriceImportOptions& options,
                               const ImportProgress& progress)
{
    if (!options.date.isValid())
        RaiseError(QStringLiteral("导入日期不正确"));
    ImportResult result;
    QList<PriceRow> rows;
    // Only the ticked sheets are read, in the order of `sheets`, and every customer on them is
    // taken.
    for (const NamedSheet& s : sheets)
        if (ticked.contains(s.name))
            collectRows(s.sheet, nullptr, s.name, rows, result);
    return result.failures.isEmpty() ? writeRows(dm, rows, options, progress, result) : result;
}

} // namespace cs
