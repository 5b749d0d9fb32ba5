/*
 * Decides from its content whether a sheet's first row is titles, then hands each non-blank row
 * after it to the plan's saveRow inside its own TransactionGuard. RunImport relies on FindDataRows
 * for the first data index and the count of rows read, checks the title row's width, pads short
 * rows, and records each refused row by its sheet row number. The optional progress callback is
 * asked after every progressEvery rows and may stop the loop; summary turns the outcome into the
 * user's message.
 */
#include "core/io/Import.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"

#include <algorithm>

namespace cs {

bool IsBlankRow(const QStringList& cells)
{
    // An empty list counts as blank, so the blank rows kept inside a sheet are skipped.
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

bool IsTitleRow(const QStringList& cells, const TitleRule& rule)
{
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty() && rule.titles.contains(cell.trimmed(), Qt::CaseInsensitive))
            return true;
    // With numberColumns {2}, a row "Name, Qty, Price" is titles since "Price" is no number; a
    // cell missing from a short row reads as "" and says nothing.
    for (const int column : rule.numberColumns) {
        const QString text = cells.value(column).trimmed();
        bool number = false;
        text.toDouble(&number);
        if (!text.isEmpty() && !number)
            return true;
    }
    return false;
}

DataRows FindDataRows(const Sheet& sheet, const TitleRule& rule)
{
    DataRows data;
    // An empty sheet gives first 0, count 0 and no title.
    data.titleSkipped = !sheet.rows.isEmpty() && IsTitleRow(sheet.rows.first(), rule);
    data.first = data.titleSkipped ? 1 : 0;
    data.count = int(std::count_if(sheet.rows.begin() + data.first, sheet.rows.end(), [](const QStringList& r) { return !IsBlankRow(r); }));
    return data;
}

QString RowsReadText(int rows, bool titleSkipped)
{
    return QStringLiteral("读取 %1 行（%2）").arg(rows).arg(titleSkipped ? QStringLiteral("跳过表头") : QStringLiteral("无表头"));
}

namespace {

QString withoutPrefix(const QString& text)
{
    static const QString prefix = QStringLiteral("错误:");
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

} // namespace

QString ImportResult::summary() const
{
    QString text = RowsReadText(read, titleSkipped) + QStringLiteral("，导入 %1 行").arg(saved);
    if (cancelled)
        text += QStringLiteral("，导入已中止");
    if (!failures.isEmpty()) {
        text += QStringLiteral("，以下 %1 行未导入：").arg(failures.size());
        for (const ImportFailure& f : failures)
            text += QStringLiteral("\n第 %1 行：%2").arg(f.row).arg(f.message);
    }
    return text;
}

ImportResult RunImport(Tdm& dm, const Sheet& sheet, const ImportSpec& plan, const ImportProgress& progress)
{
    if (dm.transactionDepth > 0)
        RaiseError(QStringLiteral("导入不能在未结束的事务中进行"));
    const int expected = plan.minColumns >= 0 ? plan.minColumns : int(plan.columns.size());
    const DataRows data = FindDataRows(sheet, plan.titleRule());
    if (data.count == 0)
        RaiseError(data.titleSkipped ? QStringLiteral("没有可导入的数据：标题行（第 1 行）之后没有内容")
                                     : QStringLiteral("没有可导入的数据：表格中没有内容"));
    // Without titles the rows are taken as they are: a short row is padded.
    if (data.titleSkipped && sheet.rows.first().size() < expected)
        RaiseError(QStringLiteral("电子表格缺少列：第 1 行应依次为 %1（至少 %2 列），实有 %3 列")
                       .arg(plan.columns.join(QStringLiteral("、")))
                       .arg(expected)
                       .arg(sheet.rows.first().size()));

    ImportResult result;
    result.read = data.count;
    result.titleSkipped = data.titleSkipped;
    // total and done both count blank rows: a title plus four rows gives total 4, and done runs 1
    // to 4.
    const int total = int(sheet.rows.size()) - data.first;
    // Values of 0 or less become 1, so the modulo below never divides by zero.
    const int every = std::max(1, plan.progressEvery);
    for (int i = data.first; i < sheet.rows.size(); ++i) {
        const int done = i - data.first + 1;
        QStringList cells = sheet.rows[i];
        if (!IsBlankRow(cells)) {
            while (cells.size() < plan.columns.size())
                cells.append(QString());
            try {
                TransactionGuard guard(dm);
                plan.saveRow(dm, cells);
                guard.commit();
                ++result.saved;
            } catch (const Abort&) {
                // Listed first so an Abort propagates rather than being recorded as a refused row.
                throw;
            } catch (const Error& e) {
                // i + 1 is the row number the user sees, as rows[i] is sheet row i + 1.
                result.failures.append({i + 1, withoutPrefix(e.text())});
            } catch (const std::exception& e) {
                result.failures.append({i + 1, QString::fromUtf8(e.what())});
            }
        }
        if (progress && (done % every == 0 || done == total) && !progress(done, total)) {
            // A stop asked at the last row leaves cancelled false.
            result.cancelled = done < total;
            break;
        }
    }
    return result;
}

} // namespace cs
