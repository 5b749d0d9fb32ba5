/*
 * Printing, Excel export and layout-file storage for a TGrid. Print and export refuse a missing,
 * closed or empty DataSet, then fetch every row of a paged list before reading it. Printing builds
 * a GridDocument from the shown texts of the visible columns in view order; export passes the
 * grid's columns and DataSet to WriteXlsx. The layout functions read and write the [TGrid] section
 * of a per-screen, per-operator file, keep the file's other sections, and restore widths,
 * visibility, view order, row height and sort.
 */
#include "ui/widgets/GridTools.h"

#include "core/db/ConnectionConfig.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/io/XlsxExport.h"
#include "core/system/Session.h"
#include "ui/widgets/TGrid.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTableView>

namespace {

const QString kCaption = QStringLiteral("提示");

bool isEmpty(const TGrid* grid)
{
    const cs::DataSet* ds = grid->dataSet();
    // A grid with no DataSet, a closed one or zero records counts as empty.
    return !ds || !ds->isOpen() || ds->recordCount() == 0;
}

QString askWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("EXCEL文件 (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The overwrite question is ours, asked through the message interface.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The first selected file is returned, or an empty string when none was chosen or the dialog
    // was cancelled.
    return dialog.selectedFiles().value(0);
}

ExportFileAsker& exportFileAsker()
{
    // A function-local static that starts as askWithDialog; SetExportFileAsker replaces it, and
    // passing an empty asker restores the dialog.
    static ExportFileAsker asker = askWithDialog;
    return asker;
}

} // namespace

// --- printing ---------------------------------------------------------------

std::unique_ptr<cs::GridDocument> GridToDocument(TGrid* grid, const QString& title)
{
    // fetchAll runs before the DataSet is read, so a paged list prints whole.
    grid->model()->fetchAll(); // a paged list prints whole
    const cs::DataSetModel* model = grid->model();
    const QHeaderView* h = grid->view()->horizontalHeader();
    QVector<int> shown; // model columns, in view order
    QVector<cs::PrintColumn> columns;
    // View positions are walked so printed columns follow what the user sees; hidden sections are
    // skipped, and widths are the header's current section sizes.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c))
            continue;
        shown << c;
        columns << cs::PrintColumn{model->columns()[c].title, h->sectionSize(c),
                                   model->isNumericColumn(c) ? Qt::AlignRight : Qt::AlignLeft};
    }
    QVector<QStringList> rows;
    rows.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList texts;
        for (int c : shown)
            texts << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows << texts;
    }
    return std::make_unique<cs::GridDocument>(title, TWEXTOOL::ShortDateText(QDate::currentDate()), columns, rows);
}

void PrintGrid(TGrid* grid, const QString& title)
{
    if (isEmpty(grid)) {
        cs::messages().info(QStringLiteral("没有要打印的记录"), kCaption);
        return;
    }
    const std::unique_ptr<cs::GridDocument> document = GridToDocument(grid, title);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document->suitablePageLayout());
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, grid);
    preview.setWindowTitle(title);
    // document is captured by reference; it lives until PrintGrid returns, which is after exec.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&document](QPrinter* p) { document->paint(p); });
    preview.exec();
}

// --- export -----------------------------------------------------------------

void SetExportFileAsker(ExportFileAsker asker) { exportFileAsker() = asker ? std::move(asker) : ExportFileAsker(askWithDialog); }

bool ExportGridToExcel(TGrid* grid)
{
    if (isEmpty(grid)) {
        cs::messages().info(QStringLiteral("空记录不能导入"), kCaption);
        return false;
    }
    // An empty path means the choice was cancelled.
    const QString path = exportFileAsker()(grid);
    if (path.isEmpty())
        return false;
    // The file dialog does not confirm overwrites, so an existing file is asked about here, and No
    // returns false.
    if (QFileInfo::exists(path) && !cs::messages().question(QStringLiteral("此文件已经存在了,覆盖吗？"), kCaption))
        return false;
    grid->model()->fetchAll(); // a paged list exports whole
    QVector<cs::ExportColumn> columns;
    // Every column goes out, hidden ones included with their visible flag, along with its field,
    // title, width and mask.
    for (const GridColumn& c : grid->columns())
        columns << cs::ExportColumn{c.field, c.title, c.width, c.visible, c.format};
    // The result is runCommand's result.
    return cs::runCommand([&] { cs::WriteXlsx(path, columns, *grid->dataSet()); });
}

// --- layout -----------------------------------------------------------------
//
// A layout file holds one section, [TGrid], written whole on every save:
//
//   [TGrid]
//   Columns=3                  number of ColumnN lines
//   Column0=kh_bh,80,1         field,width in pixels,visible (1/0); N is the view position
//   Column1=kh_mc,160,1
//   Column2=kh_id,60,0
//   SortField=kh_bh            field of the last title-click sort, empty for none
//   SortAscending=0
//   RowHeight=22
//
// Lines of other sections are kept as they are.

namespace {

const QString kSection = QStringLiteral("TGrid");

QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // CRLF becomes LF, and trailing blank lines are dropped so repeated saves add none; a missing
    // or unreadable file gives an empty list.
    QStringList lines = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Keys in lower case.
QHash<QString, QString> readSection(const QString& path)
{
    QHash<QString, QString> values;
    bool inside = false;
    for (const QString& line : fileLines(path)) {
        QString name;
        if (isSectionLine(line, &name)) {
            inside = name.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines outside [TGrid], before any section header, or without a key before "=" are
        // ignored, and a later duplicate key replaces an earlier one.
        if (inside && eq > 0)
            values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return values;
}

bool writeSection(const QString& path, const QStringList& entries)
{
    QStringList kept;
    bool inside = false;
    for (const QString& line : fileLines(path)) {
        QString name;
        // Every line of every [TGrid] section, headers included, is dropped; other lines keep
        // their order, and a new section is appended at the end.
        if (isSectionLine(line, &name))
            inside = name.compare(kSection, Qt::CaseInsensitive) == 0;
        if (!inside)
            kept << line;
    }
    kept << QLatin1Char('[') + kSection + QLatin1Char(']') << entries;
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    return f.open(QIODevice::WriteOnly) && f.write((kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0 && f.commit();
}

int columnOfField(const TGrid* grid, const QString& field)
{
    const QVector<GridColumn>& columns = grid->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

QString GridLayoutPath(const QString& screenName)
{
    // The path is DataDir, the screen name, "_" and the operator name, with no extension.
    return cs::DataDir() + screenName + QLatin1Char('_') + cs::CurrentSession().operatorName;
}

bool SaveGridLayout(const QString& screenName, TGrid* grid)
{
    const QVector<GridColumn> columns = grid->columns();
    QStringList entries;
    entries << QStringLiteral("Columns=%1").arg(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        entries << QStringLiteral("Column%1=%2,%3,%4").arg(i).arg(columns[i].field).arg(columns[i].width).arg(columns[i].visible ? 1 : 0);
    entries << QStringLiteral("SortField=") + grid->sortField() << QStringLiteral("SortAscending=%1").arg(grid->sortAscending() ? 1 : 0)
            << QStringLiteral("RowHeight=%1").arg(grid->rowHeight());
    return writeSection(GridLayoutPath(screenName), entries);
}

void RestoreGridLayout(const QString& screenName, TGrid* grid)
{
    const QHash<QString, QString> values = readSection(GridLayoutPath(screenName));
    // With no file or no [TGrid] keys, nothing changes.
    if (values.isEmpty())
        return;
    grid->keepLayout();
    QHeaderView* h = grid->view()->horizontalHeader();

    QVector<int> listed; // model columns named by the file, in the file's order
    // A missing Columns key gives 0, so no column lines are read.
    const int count = values.value(QStringLiteral("columns")).toInt();
    for (int i = 0; i < count; ++i) {
        const QStringList parts = values.value(QStringLiteral("column%1").arg(i)).split(QLatin1Char(','));
        const int c = columnOfField(grid, parts.value(0).trimmed());
        // Unknown fields and fields already named are skipped.
        if (c < 0 || listed.contains(c))
            continue;
        listed << c;
        const int width = parts.value(1).toInt();
        // Any visibility text other than "0" counts as visible, including a missing one.
        const bool visible = parts.value(2).trimmed() != QLatin1String("0");
        // The section is shown, sized, then hidden as the file says; a width of 0 or a missing
        // width keeps the current size.
        h->setSectionHidden(c, false);
        if (width > 0)
            h->resizeSection(c, width);
        h->setSectionHidden(c, !visible);
    }

    // The listed columns take the view positions they hold between them, in
    // the file's order; columns the file does not name keep their places.
    QVector<int> order(h->count());
    // With view order [0,1,2,3] and listed [3,1], the slots are positions 1 and 3, so order
    // becomes [0,3,2,1], and columns 0 and 2 keep their places.
    QVector<int> slots;
    for (int v = 0; v < h->count(); ++v) {
        order[v] = h->logicalIndex(v);
        if (listed.contains(order[v]))
            slots << v;
    }
    for (int k = 0; k < slots.size(); ++k)
        order[slots[k]] = listed[k];
    // Moving left to right leaves the positions already filled untouched.
    for (int v = 0; v < order.size(); ++v)
        h->moveSection(h->visualIndex(order[v]), v);

    grid->setRowHeight(values.value(QStringLiteral("rowheight")).toInt());
    const QString sortField = values.value(QStringLiteral("sortfield"));
    // A sort runs only when a field is named; any SortAscending value other than "0", a missing
    // one included, sorts ascending.
    if (!sortField.isEmpty())
        grid->sortBy(sortField, values.value(QStringLiteral("sortascending")) != QLatin1String("0"));
}
