/*
 * Imports items below a parent code from the first sheet of a chosen file, with a cancellable
 * progress dialog, and returns the number of saved items.
 */
#include "ui/inventory/ItemImportRunner.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/ItemImport.h"
#include "core/io/SheetReader.h"
#include "ui/widgets/ImportFile.h"

#include <QProgressDialog>
#include <algorithm>

int ImportItemsFromExcel(const QString& parentCode, QWidget* parent)
{
    const QString path = AskForImportFile(parent, QStringLiteral("导入Excel"));
    // No file chosen gives 0, and so does a failed read below.
    if (path.isEmpty())
        return 0;
    cs::Sheet sheet;
    if (!cs::runCommand([&] { sheet = cs::ReadFirstSheet(path); }))
        return 0;
    // The maximum starts at the row count minus one, at least 1: 101 rows give 100, and an empty
    // sheet gives 1. The callback later replaces it with the import's own total.
    QProgressDialog progress(QStringLiteral("正在导入物品资料..."), QStringLiteral("取消"), 0, std::max(1, int(sheet.rows.size()) - 1),
                             parent);
    progress.setWindowTitle(QStringLiteral("导入Excel"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    cs::ImportSpec plan = cs::ItemImportSpec(parentCode);
    plan.progressEvery = 10;
    cs::ImportResult result;
    const bool ran = cs::runCommand([&] {
        result = cs::RunImport(Tdm::current(), sheet, plan, [&](int done, int total) {
            progress.setMaximum(std::max(1, total));
            progress.setValue(done);
            // Returning false once the user cancels stops the import.
            return !progress.wasCanceled();
        });
    });
    progress.reset();
    if (ran) {
        // "处理成功，" is added only when there are no failures and no cancel. If the run did not
        // complete, no message is shown and the count comes from the unfilled result.
        const bool complete = result.failures.isEmpty() && !result.cancelled;
        cs::messages().info(complete ? QStringLiteral("处理成功，") + result.summary() : result.summary(), QStringLiteral("提示"));
    }
    return result.saved;
}
