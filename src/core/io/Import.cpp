#include "core/io/Import.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/Errors.h"

#include <algorithm>

namespace cs {
namespace {

bool isBlank(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

QString withoutPrefix(const QString& text)
{
    static const QString prefix = QStringLiteral("错误:");
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

} // namespace

QString ImportResult::summary() const
{
    QString text = QStringLiteral("导入 %1 行").arg(saved);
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
    const int total = std::max(0, int(sheet.rows.size()) - 1);
    const bool hasData = std::any_of(sheet.rows.begin() + std::min<qsizetype>(1, sheet.rows.size()), sheet.rows.end(),
                                     [](const QStringList& cells) { return !isBlank(cells); });
    if (!hasData)
        RaiseError(QStringLiteral("没有可导入的数据：标题行（第 1 行）之后没有内容"));
    if (sheet.rows.first().size() < expected)
        RaiseError(QStringLiteral("电子表格缺少列：第 1 行应依次为 %1（至少 %2 列），实有 %3 列")
                       .arg(plan.columns.join(QStringLiteral("、")))
                       .arg(expected)
                       .arg(sheet.rows.first().size()));

    ImportResult result;
    const int every = std::max(1, plan.progressEvery);
    for (int i = 1; i < sheet.rows.size(); ++i) {
        QStringList cells = sheet.rows[i];
        if (!isBlank(cells)) {
            while (cells.size() < plan.columns.size())
                cells.append(QString());
            try {
                TransactionGuard guard(dm);
                plan.saveRow(dm, cells);
                guard.commit();
                ++result.saved;
            } catch (const Abort&) {
                throw;
            } catch (const Error& e) {
                result.failures.append({i + 1, withoutPrefix(e.text())});
            } catch (const std::exception& e) {
                result.failures.append({i + 1, QString::fromUtf8(e.what())});
            }
        }
        if (progress && (i % every == 0 || i == total) && !progress(i, total)) {
            result.cancelled = i < total;
            break;
        }
    }
    return result;
}

} // namespace cs
