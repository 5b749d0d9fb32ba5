/*
 * Builds, edits, imports and settles the dated count sheets in CK_PDDA. GenerateStockTake freezes
 * book quantities. SaveStockTakeCount and ImportStockTakeCounts set counted quantities and
 * differences. AdjustStockTake turns one warehouse's differences into a loss and an overflow
 * document and stamps the warehouse's rows with kStockTakeAdjusted. Every writer checks that stamp
 * through refuseAdjusted inside its transaction, so once a warehouse is adjusted its counts are
 * frozen.
 */
#include "core/inventory/StockTake.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/DocumentTypes.h"
#include "core/entities/TCK_PDDA.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DraftCommands.h"
#include "core/inventory/OpeningStock.h"
#include "core/io/Import.h"
#include "core/system/Numbering.h"
#include "core/base/NumberText.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace cs {

const QString kStockTakeExists = QStringLiteral("已经生成盘点档");
// Written to bz by AdjustStockTake and looked for by refuseAdjusted, so this text is the adjusted
// state itself.
const QString kStockTakeAdjusted = QStringLiteral("已生成报损、报溢单");

namespace {

bool sheetExists(Tdm& dm, const QDate& date)
{
    // Any row of the date, in any warehouse, counts as a sheet.
    return Scalar(dm, QStringLiteral("select count(*) from CK_PDDA where djrq = ?"), {date}).toInt() > 0;
}

QString dateText(const QDate& date) { return date.toString(Qt::ISODate); }

void requireSheet(Tdm& dm, const QDate& date)
{
    // The message starts with the date in ISO form.
    if (!sheetExists(dm, date))
        RaiseError(QStringLiteral("%1 没有盘点档").arg(dateText(date)));
}

QString warehouseName(Tdm& dm, int warehouseId)
{
    // Used only to name the warehouse in messages.
    return Scalar(dm, QStringLiteral("select ck_mc from jc_ckinfo where ID = ?"), {warehouseId}).toString().trimmed();
}

// The warehouse's rows of the sheet carry the adjustment's mark: read inside
// the writer's transaction, it lets exactly one of two clients adjusting at
// once through, and keeps counts from changing what was posted.
void refuseAdjusted(Tdm& dm, const QDate& date, int warehouseId, const QString& what)
{
    // The message carries the date, the warehouse name, the mark and the refused action passed as
    // `what`.
    if (Scalar(dm, QStringLiteral("select count(*) from CK_PDDA where djrq = ? and ckid = ? and bz = ?"),
               {date, warehouseId, kStockTakeAdjusted})
            .toInt()
        > 0)
        RaiseError(QStringLiteral("%1 盘点档中仓库 %2 已调整库存（%3），不能再%4")
                       .arg(dateText(date), warehouseName(dm, warehouseId), kStockTakeAdjusted, what));
}

// The rows of a sheet with their item and warehouse texts; `extra` selects more columns.
QString rowsSelect(const QString& extra = {})
{
    // The placeholders go in order: the date, the warehouse twice (0 turns the filter off), then
    // the category twice ('' turns it off). The category keeps only items whose wp_sjbm is the
    // code and that are not categories. Callers read columns by position: 2 is wpid, 5 is cl, and
    // 13 is the first extra column.
    return QStringLiteral("select a.autoid, a.ckid, a.wpid, a.kcsl, a.pdsl, a.cl, a.djrq, a.bz,"
                          " b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, c.ck_mc%1"
                          " from CK_PDDA a left join jc_wpinfo b on a.wpid = b.id left join jc_ckinfo c on a.ckid = c.id"
                          " where a.djrq = ? and (? = 0 or a.ckid = ?)"
                          " and (? = '' or a.wpid in (select id from jc_wpinfo where wp_sjbm = ? and coalesce(wp_sfxj, '') <> '*'))")
        .arg(extra);
}

QVariantList rowsParams(const QDate& date, int warehouseId, const QString& categoryCode)
{
    // A null text would bind as NULL, which equals nothing, not even ''.
    const QString category = categoryCode.isEmpty() ? QStringLiteral("") : categoryCode;
    // The order matches the five placeholders of rowsSelect.
    return {date, warehouseId, warehouseId, category, category};
}

// A count as a quantity the column holds: "错误:盘点数量…".
void checkCount(double counted) { CheckStockNumber(counted, QStringLiteral("盘点数量")); }

} // namespace

StockTakeGenerated GenerateStockTake(Tdm& dm, const QDate& date, const StockTakeStep& between)
{
    // Checked before any transaction is opened.
    if (!date.isValid())
        RaiseError(QStringLiteral("盘点日期不能为空"));
    TransactionGuard guard(dm);
    StockTakeGenerated out;
    // An existing sheet returns without committing, with existed set and rows left at 0.
    if (sheetExists(dm, date)) {
        out.existed = true;
        return out;
    }
    // The sums are rounded to the column's four decimals: SQLite adds doubles.
    Exec(dm,
         QStringLiteral("insert into CK_PDDA (ckid, wpid, kcsl, pdsl, cl, djrq, bz)"
                        " select s.sub_ckid, s.sub_wpid, round(sum(s.sub_fg * s.sub_wpsl), 4), round(sum(s.sub_fg * s.sub_wpsl), 4),"
                        " 0, ?, '' from dbjlsub s join dbjl d on d.ID = s.sub_id"
                        " where d.DJRQ <= ? and d.sh = 1 group by s.sub_ckid, s.sub_wpid"),
         {date, date});
    // The hook runs inside the transaction. If it throws, commit is never reached, so neither
    // insert is kept.
    if (between)
        between();
    // PostgreSQL plans the next statement from the sheet table's statistics:
    // taken while it was empty, they lead to an anti-join that reads the
    // sheet once per warehouse and item (seconds for 10,000 rows).
    if (dm.backend() == Backend::Postgres)
        Exec(dm, QStringLiteral("analyze CK_PDDA"));
    // Adds zero rows for every warehouse paired with every non-category item of ID above 0 that
    // the first insert did not cover.
    Exec(dm,
         QStringLiteral("insert into CK_PDDA (ckid, wpid, kcsl, pdsl, cl, djrq, bz)"
                        " select c.ID, w.ID, 0, 0, 0, ?, '' from jc_ckinfo c cross join jc_wpinfo w"
                        " where w.ID > 0 and coalesce(w.wp_sfxj, '') <> '*' and not exists (select 1 from CK_PDDA p"
                        " where p.djrq = ? and p.ckid = c.ID and p.wpid = w.ID)"),
         {date, date});
    // Counts the rows of both inserts.
    out.rows = Scalar(dm, QStringLiteral("select count(*) from CK_PDDA where djrq = ?"), {date}).toInt();
    guard.commit();
    return out;
}

QVector<QDate> StockTakeDates(Tdm& dm)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // Each date appears once, in ascending order.
    Exec(q, QStringLiteral("select distinct djrq from CK_PDDA order by djrq"));
    QVector<QDate> dates;
    while (q.next())
        dates << q.value(0).toDate();
    return dates;
}

DataSet StockTakeRows(Tdm& dm, const QDate& date, int warehouseId, const QString& categoryCode)
{
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows, rowsSelect() + QStringLiteral(" order by a.ckid, a.wpid"), rowsParams(date, warehouseId, categoryCode));
    return rows;
}

DataSet StockTakeCategories(Tdm& dm)
{
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select wp_ccbm, wp_mc from jc_wpinfo where wp_sfxj = '*' and wp_no <> '00000000'"
                                     " order by wp_ccbm"));
    return rows;
}

void SaveStockTakeCount(Tdm& dm, int autoid, double counted)
{
    // The count is checked before the transaction opens. The adjusted mark is checked after the
    // row is loaded, since the row's date and warehouse are needed for it.
    checkCount(counted);
    TransactionGuard guard(dm);
    TCK_PDDA row(dm);
    if (!row.LoadById(autoid))
        RaiseError(QStringLiteral("盘点记录不存在"));
    refuseAdjusted(dm, row.djrq(), row.ckid(), QStringLiteral("修改盘点数量"));
    row.setpdsl(counted);
    // For example, book 10 and counted 7.5 store cl -2.5, which becomes a loss line when the
    // warehouse is adjusted.
    row.setcl(RoundHalfAway(counted - row.kcsl(), 4));
    row.Save();
    guard.commit();
}

void DeleteStockTake(Tdm& dm, const QDate& date)
{
    TransactionGuard guard(dm);
    // Removes the rows of every warehouse for the date.
    Exec(dm, QStringLiteral("delete from CK_PDDA where djrq = ?"), {date});
    guard.commit();
}

void CheckStockTakeAdjustable(Tdm& dm, const QDate& date, int warehouseId)
{
    // The checks run in order: warehouse given, sheet exists, warehouse on the sheet, not yet
    // adjusted. The first failure raises.
    if (warehouseId <= 0)
        RaiseError(QStringLiteral("请指定仓库名称"));
    requireSheet(dm, date);
    if (Scalar(dm, QStringLiteral("select count(*) from CK_PDDA where djrq = ? and ckid = ?"), {date, warehouseId}).toInt() == 0)
        RaiseError(QStringLiteral("%1 盘点档中没有仓库 %2").arg(dateText(date), warehouseName(dm, warehouseId)));
    refuseAdjusted(dm, date, warehouseId, QStringLiteral("调整库存"));
}

StockTakeAdjustment AdjustStockTake(Tdm& dm, const QDate& date, int warehouseId, const QString& categoryCode)
{
    // The guard is opened before the check, so the mark is read inside the transaction that later
    // writes it.
    TransactionGuard guard(dm);
    CheckStockTakeAdjustable(dm, date, warehouseId);
    // The differences are entered as a clerk enters them on the loss and
    // overflow screens: the item picked, the quantity and its cost price
    // typed, the document saved and posted by the screens' own command.
    struct Difference {
        int itemId;
        double difference, cost;
    };
    // Every row is read before the items are: a second statement while a
    // server result is still being read would discard the rest of it.
    QVector<Difference> differences;
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        // The extra column WP_CBJG lands at index 13 and is the cost price of the lines. Only rows
        // with a nonzero difference are read.
        Exec(q, rowsSelect(QStringLiteral(", b.WP_CBJG")) + QStringLiteral(" and a.cl <> 0 order by a.ckid, a.wpid"),
             rowsParams(date, warehouseId, categoryCode));
        while (q.next())
            differences.push_back({q.value(2).toInt(), q.value(5).toDouble(), q.value(13).toDouble()});
    }
    DocumentDraft loss(code(DocType::Loss)), overflow(code(DocType::Overflow));
    for (const Difference& d : differences) {
        // A negative difference is a shortage and goes to the loss draft, a positive one to the
        // overflow draft. cl -2.5 gives a loss line of 2.5, and cl 3 gives an overflow line of 3.
        DocumentDraft& draft = d.difference < 0 ? loss : overflow;
        DraftRow row;
        FillRowFromItem(dm, row, d.itemId, false);
        // The quantity is the magnitude of the difference, rounded to four decimals.
        draft.type(draft.appendRow(row), {.quantity = RoundHalfAway(std::abs(d.difference), 4), .price = d.cost});
    }
    const QDate today = TWEXTOOL(dm).ServerDate();
    const auto post = [&](DocumentDraft& draft, QString* number) {
        // An empty draft returns ID 0 and leaves its number empty, which summary reports as no
        // document.
        if (draft.rowCount() == 0)
            return 0;
        DocumentHeader& h = draft.header;
        h.date = today;
        h.partyId = -1;
        h.warehouseId = warehouseId;
        // The number is drawn only for a draft that will be saved, so no number is used up for an
        // empty one.
        h.number = *number = NextDocumentNumber(dm, 3, DocumentTypeOf(h.type).numberKey);
        return SaveDraft(dm, draft, true, true);
    };
    StockTakeAdjustment out;
    // The loss draft is posted first and so takes its number first. Its line count is read after
    // posting.
    out.lossId = post(loss, &out.lossNumber);
    out.lossLines = loss.rowCount();
    out.overflowId = post(overflow, &out.overflowNumber);
    out.overflowLines = overflow.rowCount();
    // The rows are marked even when neither document was made, so a warehouse without differences
    // is still settled once.
    Exec(dm, QStringLiteral("update CK_PDDA set bz = ? where djrq = ? and ckid = ?"), {kStockTakeAdjusted, date, warehouseId});
    guard.commit();
    return out;
}

QString StockTakeAdjustment::summary() const
{
    // Both IDs are 0 only when no row had a difference.
    if (lossId == 0 && overflowId == 0)
        return QStringLiteral("生成成功!!! 没有差量，未生成报损单、报溢单");
    const auto document = [](const QString& kind, int id, const QString& number, int lines) {
        // A kind with no document shows "无", otherwise its number and line count.
        return id == 0 ? kind + QStringLiteral(" 无") : QStringLiteral("%1 %2（%3 行）").arg(kind, number).arg(lines);
    };
    return QStringLiteral("生成成功!!! %1；%2")
        .arg(document(QStringLiteral("报损单"), lossId, lossNumber, lossLines),
             document(QStringLiteral("报溢单"), overflowId, overflowNumber, overflowLines));
}

QString CountImportResult::summary() const
{
    // With no failures, the text gives the rows read and the count imported. Otherwise it lists
    // only the failures, one per line with their sheet row numbers.
    if (failures.isEmpty())
        return RowsReadText(read, titleSkipped) + QStringLiteral("，导入 %1 行").arg(rows);
    QStringList lines;
    for (const CountImportFailure& f : failures)
        lines << QStringLiteral("第 %1 行：%2").arg(f.row).arg(f.message);
    return lines.join(QLatin1Char('\n'));
}

CountImportResult ImportStockTakeCounts(Tdm& dm, const QDate& date, int warehouseId, const QString& path)
{
    // The warehouse, the sheet and the mark are checked before the file is opened.
    if (warehouseId <= 0)
        RaiseError(QStringLiteral("请指定仓库名称"));
    requireSheet(dm, date);
    refuseAdjusted(dm, date, warehouseId, QStringLiteral("导入盘点数量"));
    const Sheet sheet = ReadFirstSheet(path);
    static const TitleRule titles{{QStringLiteral("物品编号"), QStringLiteral("编号"), QStringLiteral("盘点数量"), QStringLiteral("数量"),
                                   QStringLiteral("批号")},
                                  {1}};
    // Supplies the first data row, the count of data rows and whether a title row was skipped.
    const DataRows data = FindDataRows(sheet, titles);
    // The warehouse's rows of the sheet by item number.
    QHash<QString, int> rowOfItem;
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        Exec(q,
             QStringLiteral("select b.wp_no, a.autoid from CK_PDDA a join jc_wpinfo b on b.id = a.wpid"
                            " where a.djrq = ? and a.ckid = ?"),
             {date, warehouseId});
        while (q.next())
            rowOfItem.insert(q.value(0).toString().trimmed(), q.value(1).toInt());
    }
    CountImportResult result;
    result.read = data.count;
    result.titleSkipped = data.titleSkipped;
    QHash<int, double> counts; // autoid → counted
    // Column 0 holds the item number, column 1 the counted quantity and column 2 the batch. A row
    // blank in all three is skipped without counting as taken.
    for (int r = data.first; r < sheet.rows.size(); ++r) {
        const QString number = sheet.cell(r, 0).trimmed();
        const QString quantity = sheet.cell(r, 1).trimmed();
        if (number.isEmpty() && quantity.isEmpty() && sheet.cell(r, 2).trimmed().isEmpty())
            continue;
        // r is zero-based, so r + 1 is the row number as a spreadsheet shows it.
        const auto refuse = [&](const QString& why) { result.failures << CountImportFailure{r + 1, why}; };
        if (number.isEmpty()) {
            refuse(QStringLiteral("物品编号不能为空"));
            continue;
        }
        // A missing item number yields 0, which is read as not on the warehouse's sheet.
        const int autoid = rowOfItem.value(number);
        if (autoid == 0) {
            refuse(QStringLiteral("物品编号 %1 不在该仓库的盘点档中").arg(number));
            continue;
        }
        bool ok = false;
        const double counted = quantity.toDouble(&ok);
        if (!ok) {
            refuse(QStringLiteral("盘点数量“%1”不是数字").arg(quantity));
            continue;
        }
        try {
            checkCount(counted);
        } catch (const Error& e) {
            // Drops the three-character "错误:" prefix so that only the reason is kept.
            refuse(e.text().mid(3));
            continue;
        }
        // Rows of one item add up: 3 and 4.5 for the same item write 7.5.
        counts[autoid] += counted;
        ++result.rows;
    }
    // A sheet of only blank rows raises. Any failure returns before anything is written.
    if (result.rows == 0 && result.failures.isEmpty())
        RaiseError(QStringLiteral("表格中没有数据行"));
    if (!result.failures.isEmpty())
        return result;
    TransactionGuard guard(dm);
    // The transaction covers only the writes, so the mark is read again inside it.
    refuseAdjusted(dm, date, warehouseId, QStringLiteral("导入盘点数量")); // adjusted by another client meanwhile
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // The total is checked again because several valid rows can add up to a count the column
        // cannot hold.
        checkCount(it.value());
        // The difference is computed in SQL from the stored book quantity, with the rounded count
        // bound twice.
        Exec(dm, QStringLiteral("update CK_PDDA set pdsl = ?, cl = round(? - kcsl, 4) where autoid = ?"),
             {RoundHalfAway(it.value(), 4), RoundHalfAway(it.value(), 4), it.key()});
    }
    guard.commit();
    return result;
}

} // namespace cs
