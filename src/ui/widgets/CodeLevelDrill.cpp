/*
 * A grid over rows_ that moves through a coded tree one level at a time. path_ holds the parent
 * codes from the root to the shown level, and reload asks reader_ for the level under the last
 * one. enter appends a row's code; back drops one. showRows shows a flat list marked by flat_,
 * which blocks enter and filter until back or reload. A reader must be set before showTop, or the
 * grid keeps its rows.
 */
#include "ui/widgets/CodeLevelDrill.h"

#include "core/base/CellText.h"
#include "ui/widgets/TGrid.h"

#include <QTableView>
#include <QVBoxLayout>

namespace cs {

CodeLevelDrill::CodeLevelDrill(const QVector<GridColumn>& columns, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TGrid(this);
    layout->addWidget(grid_);
    grid_->setDataSet(&rows_);
    grid_->setColumns(columns);
    // Footer sums are turned on when any column has tag 1.
    for (const GridColumn& c : columns)
        if (c.tag == 1) {
            grid_->EnableFooterSums();
            break;
        }
    hasLevel_ = [](const DataSet& rows, int row) {
        return rows.value(row, QStringLiteral("wp_sfxj")).toString().trimmed() == QLatin1String("*");
    };
    // A row with a level under it is entered; any other row, including one in a flat list, emits
    // leafActivated.
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!enter(index.row()))
            Q_EMIT leafActivated(index.row());
    });
}

void CodeLevelDrill::setRows(DataSet rows)
{
    rows_ = std::move(rows);
    grid_->refresh();
}

void CodeLevelDrill::showTop(const QString& rootCode)
{
    path_ = QStringList{rootCode};
    reload();
}

void CodeLevelDrill::reload()
{
    // Reloading always leaves the flat list. With no reader or an empty path the rows stay as they
    // were.
    flat_ = false;
    if (reader_ && !path_.isEmpty())
        setRows(reader_(path_.last()));
}

bool CodeLevelDrill::enter(int row)
{
    // Also refuses a row whose code would be read from outside rows_.
    if (flat_ || row < 0 || row >= rows_.recordCount() || !hasLevel_(rows_, row))
        return false;
    path_ << rows_.value(row, codeField_).toString().trimmed();
    reload();
    return true;
}

bool CodeLevelDrill::back()
{
    // From a flat list, back returns to the same level without popping path_.
    if (flat_) {
        reload();
        return true;
    }
    // A path of one code is the top, so there is nothing to go back to.
    if (path_.size() <= 1)
        return false;
    path_.removeLast();
    reload();
    return true;
}

void CodeLevelDrill::showRows(DataSet rows)
{
    flat_ = true;
    setRows(std::move(rows));
}

void CodeLevelDrill::filter(const QString& keyword, const QStringList& fields)
{
    if (flat_)
        return;
    // Each filter starts from the full level, so keywords do not narrow one after another.
    reload();
    const QString k = keyword.trimmed();
    if (k.isEmpty())
        return;
    // Rows are removed from the end, so removing one does not shift the rows still to be checked.
    for (int r = rows_.recordCount() - 1; r >= 0; --r) {
        bool match = false;
        for (const QString& f : fields)
            match = match || CellText(rows_.value(r, f), QString()).contains(k, Qt::CaseInsensitive);
        if (!match)
            rows_.removeRow(r);
    }
    grid_->refresh();
}

} // namespace cs
