/*
 * Connects a TGrid with the stored per-operator column settings and the grid's layout file. Save
 * writes the layout file, then one settings row per column. Load rebuilds the column list from the
 * rows. Apply restores the layout file first, then overlays captions, widths, visibility and input
 * methods while keeping the view order the user sees. Database calls go through cs::runCommand;
 * when it returns false, Load and Apply stop without changing the grid.
 */
#include "ui/widgets/GridColumnSettings.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/system/InputMethods.h"
#include "core/system/Session.h"
#include "ui/system/Tfrm_szzd.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <memory>

namespace {

// The grid's columns in model order (as the user left them) and the model
// column at each view position, so columns can be replaced without undoing
// the order the user sees.
struct GridColumns {
    QVector<GridColumn> columns;
    QVector<int> viewOrder;
};

// grid->columns() is taken as one entry per view position, and logicalIndex puts each entry back
// at its model slot; with view order [2,0,1], shown[0] lands in columns[2] and viewOrder becomes
// [2,0,1].
GridColumns currentColumns(TGrid* grid)
{
    const QHeaderView* h = grid->view()->horizontalHeader();
    const QVector<GridColumn> shown = grid->columns();
    GridColumns out;
    out.columns.resize(shown.size());
    for (int v = 0; v < shown.size(); ++v) {
        const int c = h->logicalIndex(v);
        out.columns[c] = shown[v];
        out.viewOrder << c;
    }
    return out;
}

// setColumns first takes the columns in model order; then each model column is moved to its view
// position, left to right, so positions already placed stay put.
void putColumns(TGrid* grid, const GridColumns& g)
{
    grid->setColumns(g.columns);
    QHeaderView* h = grid->view()->horizontalHeader();
    for (int v = 0; v < g.viewOrder.size(); ++v)
        h->moveSection(h->visualIndex(g.viewOrder[v]), v);
}

// The field match ignores case and returns the first hit; the pointer is into rows and is valid
// only while rows lives.
const cs::ColumnSetting* settingOf(const QVector<cs::ColumnSetting>& rows, const QString& field)
{
    for (const cs::ColumnSetting& s : rows)
        if (s.field.compare(field, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace

void SaveColumnSettings(const QString& screen, TGrid* grid)
{
    SaveGridLayout(screen, grid);
    QVector<cs::ColumnSetting> rows;
    const QVector<GridColumn> columns = grid->columns();
    for (int i = 0; i < columns.size(); ++i) {
        cs::ColumnSetting s;
        s.field = columns[i].field;
        s.caption = columns[i].title;
        s.width = columns[i].width;
        s.position = i;
        s.visible = columns[i].visible;
        // Only tag 1 is stored as the input-method mark.
        s.ime = columns[i].tag == 1;
        rows << s;
    }
    cs::runCommand([&] { cs::WriteColumnSettings(Tdm::current(), cs::CurrentSession().operatorName, screen, rows); });
}

void LoadColumnSettings(const QString& screen, const QString& operatorName, TGrid* grid)
{
    QVector<cs::ColumnSetting> rows;
    // Any row count other than the grid's column count, zero included, leaves the grid untouched.
    if (!cs::runCommand([&] { rows = cs::ReadColumnSettings(Tdm::current(), operatorName, screen); }) || rows.size() != grid->columnCount())
        return;
    grid->keepLayout();
    // Rows come ordered by xh, so the k-th row is the column at position k.
    const QVector<GridColumn> old = grid->columns();
    QVector<GridColumn> rebuilt;
    for (const cs::ColumnSetting& s : rows) {
        GridColumn c;
        // Each rebuilt column starts from the existing column with the same field, so format,
        // check and the other settings survive, and the last match wins. A field not in the grid
        // starts from GridColumn defaults.
        for (const GridColumn& o : old)
            if (o.field.compare(s.field, Qt::CaseInsensitive) == 0)
                c = o;
        c.field = s.field;
        c.title = s.caption;
        c.visible = s.visible;
        // A width of 0 or less keeps the width already there.
        if (s.width > 0)
            c.width = s.width;
        rebuilt << c;
    }
    grid->setColumns(rebuilt);
}

void ApplyColumnSettings(const QString& screen, const QString& operatorName, TGrid* grid)
{
    RestoreGridLayout(screen, grid);
    QVector<cs::ColumnSetting> rows;
    // The layout file is restored even when reading the settings fails or finds no rows.
    if (!cs::runCommand([&] { rows = cs::ReadColumnSettings(Tdm::current(), operatorName, screen); }) || rows.isEmpty())
        return;
    grid->keepLayout();
    GridColumns g = currentColumns(grid);
    for (GridColumn& c : g.columns) {
        const cs::ColumnSetting* s = settingOf(rows, c.field);
        if (!s)
            continue;
        c.visible = s->visible;
        c.title = s->caption;
        if (s->width > 0)
            c.width = s->width;
        // Unmarking leaves the tag alone: on number columns it also means footer sums.
        c.inputMethod = s->ime ? cs::CurrentInputMethod() : QString();
        // Tag 1 is what SaveColumnSettings writes back as the input-method mark.
        if (s->ime)
            c.tag = 1;
    }
    putColumns(grid, g);
}

void ShowColumnSettings(const QString& screen)
{
    std::unique_ptr<Tfrm_szzd> dialog;
    // The dialog is built inside runCommand, and exec runs only when that call returns true.
    if (cs::runCommand(
            [&] { dialog = std::make_unique<Tfrm_szzd>(screen, cs::CurrentSession().operatorName, QApplication::activeWindow()); }))
        dialog->exec();
}

void AddColumnSettingsAction(QMenu* menu, const QString& screen, TGrid* grid)
{
    // screen is captured by value; grid is also the connection's context, so the action does
    // nothing once the grid is destroyed.
    QObject::connect(menu->addAction(QStringLiteral("字段设置")), &QAction::triggered, grid, [screen, grid] {
        ShowColumnSettings(screen);
        ApplyColumnSettings(screen, cs::CurrentSession().operatorName, grid);
    });
}
