#pragma once
// Stock-take ("盘点档案"): a count sheet (CK_PDDA rows of one date) freezes
// the book stock of every item in every warehouse on that date; counted
// quantities are entered by row or imported from a spreadsheet; adjusting a
// warehouse turns its differences into a loss report for shortages and an
// overflow report for surpluses, posted through the engine, so the
// stock equals what was counted.
#include "core/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class Tdm;

namespace cs {

extern const QString kStockTakeExists;   // "已经生成盘点档"
extern const QString kStockTakeAdjusted; // "已生成报损、报溢单", the rows' note after adjusting

struct StockTakeGenerated {
    bool existed = false; // a sheet of that date was there already: nothing written
    int rows = 0;
};

// Between the book rows and the rows of items that never moved; a test makes
// it fail to show that generation is all or nothing.
using StockTakeStep = std::function<void()>;

// Generates the sheet of `date` in one transaction: one row per warehouse
// and item with posted lines dated on or before it (book quantity = their
// signed sum, also when 0), then one row with book quantity 0 for every
// warehouse and every item that is no category and has no row yet. Counted
// quantity = book quantity, difference 0.
StockTakeGenerated GenerateStockTake(Tdm& dm, const QDate& date, const StockTakeStep& between = {});

// The dates that have a sheet, ascending.
QVector<QDate> StockTakeDates(Tdm& dm);

// The rows of the sheet of `date` as the screen shows them: autoid, ckid,
// wpid, kcsl, pdsl, cl, djrq, bz, wp_no, wp_mc, wp_xh, wp_gg, ck_mc, ordered
// by warehouse and item. warehouseId 0: every warehouse; a category code:
// only the items directly under it that are no category.
DataSet StockTakeRows(Tdm& dm, const QDate& date, int warehouseId = 0, const QString& categoryCode = {});

// The item categories for the screen's tree: wp_ccbm, wp_mc, in code order.
DataSet StockTakeCategories(Tdm& dm);

// Saves the counted quantity of one row (difference = counted − book), in a
// transaction of its own. The count must be a number from 0 that the column
// holds; "错误:盘点数量…" otherwise. A row of an adjusted warehouse is refused.
void SaveStockTakeCount(Tdm& dm, int autoid, double counted);

// Deletes the whole sheet of `date`, every warehouse; documents made from it stay.
void DeleteStockTake(Tdm& dm, const QDate& date);

struct StockTakeAdjustment {
    int lossId = 0, overflowId = 0; // 0: no document (no difference of that sign)
    QString lossNumber, overflowNumber;
    int lossLines = 0, overflowLines = 0;
    // "生成成功!!! 报损单 BS…（n 行）；报溢单 无": the documents it made.
    QString summary() const;
};

// Whether the warehouse of the sheet of `date` may be adjusted; raises why
// not: no warehouse ("请指定仓库名称"), no sheet that day, the warehouse not
// on the sheet, or adjusted already. A screen asks it before its question;
// AdjustStockTake asks it again inside its transaction.
void CheckStockTakeAdjustable(Tdm& dm, const QDate& date, int warehouseId);

// "调整库存" for one warehouse of the sheet, in one transaction: the rows
// StockTakeRows gives (the category narrows them as on the screen) with a
// difference below 0 become lines of a loss report, those above 0 lines of
// an overflow report, valued at the item's cost price, dated today, typed
// into the reports' drafts and saved and posted by SaveDraft as the loss and
// overflow screens save them; the warehouse's rows are marked kStockTakeAdjusted. A warehouse
// without differences makes no document. A sheet's warehouse is adjusted
// once: the mark, read inside the writer's transaction, refuses a second
// adjustment, also one racing from another client, and counts or imports
// into the warehouse afterwards. Refusals are CheckStockTakeAdjustable's;
// any engine refusal rolls everything back.
StockTakeAdjustment AdjustStockTake(Tdm& dm, const QDate& date, int warehouseId, const QString& categoryCode = {});

// A refused spreadsheet row: its row number (the title row is 1) and why.
struct CountImportFailure {
    int row = 0;
    QString message;
};
struct CountImportResult {
    int rows = 0;                         // sheet rows taken
    int read = 0;                         // data rows that are not blank
    bool titleSkipped = false;            // the first row was taken as titles
    QVector<CountImportFailure> failures; // any: nothing was written
    // "读取 N 行（跳过表头），导入 N 行", or one line per refused row.
    QString summary() const;
};

// Counted quantities from a spreadsheet (.xlsx, .xls or .csv) for one
// warehouse of the sheet of `date`: a title row (or none: a quantity that is
// a number tells a data row), then per row the item number, the counted
// quantity and an optional batch. Rows of one item add up (an
// item counted per batch or in several places). Every row is checked first;
// when any is bad nothing is written and every bad row is reported.
// "错误:" for a file that cannot be read, a sheet without data rows, or a
// warehouse adjusted already.
CountImportResult ImportStockTakeCounts(Tdm& dm, const QDate& date, int warehouseId, const QString& path);

} // namespace cs
