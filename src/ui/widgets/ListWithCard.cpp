/*
 * These helpers act on a list screen's TGrid and the DataSet behind it, refreshing the grid after
 * each change.
 */
#include "ui/widgets/ListWithCard.h"

#include "core/frame/TWEXTOOL.h"
#include "ui/widgets/TGrid.h"

namespace cs {

bool SelectRowByKey(TGrid* grid, DataSet& rows, const QString& keyField, int id)
{
    const int row = rows.locate(keyField, id);
    if (row < 0)
        return false;
    rows.setCurrent(row);
    grid->refresh();
    return true;
}

void DeleteCurrentRow(TGrid* grid, DataSet& rows, const QString& question, const std::function<void()>& remove)
{
    if (!TWEXTOOL::Confirm(question, 1))
        return;
    // The row is read before `remove` runs, and it is dropped only when runCommand reports
    // success; on failure the grid keeps it.
    const int row = rows.current();
    if (!runCommand(remove))
        return;
    rows.removeRow(row);
    grid->refresh();
    messages().info(QStringLiteral("删除成功"), QStringLiteral("提示"));
}

} // namespace cs
