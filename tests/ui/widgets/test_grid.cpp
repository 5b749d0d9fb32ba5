// The shared grid: footer sums, title-click sorting, multi-row selection,
// entry flow, printing, Excel export and the saved layout.
#include "core/db/ConnectionConfig.h"
#include "core/system/Session.h"
#include "support/MessageRecorder.h"
#include "ui/widgets/DataSetModel.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

namespace {

// Column indices in the order sampleColumns lists them.
enum Col { Code, Name, Qty, Amount, Day, Memo };

// Columns are given as field, title, width, visible, then two more values and a format. The fifth
// value is 1 only for qty and amount, which are the columns that get footer sums. The sixth is
// true for code and day, which edits and Enter treat as read-only.
QVector<GridColumn> sampleColumns()
{
    return {
        {"code", QStringLiteral("编号"), 60, true, 0, true, {}}, {"name", QStringLiteral("名称"), 120, true, 0, false, {}},
        {"qty", QStringLiteral("数量"), 70, true, 1, false, {}}, {"amount", QStringLiteral("金额"), 90, true, 1, false, "#,##0.00"},
        {"day", QStringLiteral("日期"), 90, true, 0, true, {}},  {"memo", QStringLiteral("备注"), 100, true, 0, false, {}},
    };
}

// qty cycles through 0.1, 0.2 and null. amount cycles through 1234.5, 0.005 and the text "10". day
// is a QDate on even rows and ISO text on odd rows, with the day number repeating after nine rows.
// memo is always null.
void fill(cs::DataSet& ds, int rows = 3)
{
    ds.setFields({"code", "name", "qty", "amount", "day", "memo"});
    const QVariant qty[] = {0.1, 0.2, QVariant()};
    const QVariant amount[] = {1234.5, 0.005, QStringLiteral("10")};
    for (int r = 0; r < rows; ++r)
        ds.appendRow({QStringLiteral("A%1").arg(r + 1),
                      QStringLiteral("品名%1").arg(r + 1),
                      qty[r % 3],
                      amount[r % 3],
                      r % 2 ? QVariant(QStringLiteral("2024-01-0%1").arg(r % 9 + 1)) : QVariant(QDate(2024, 1, r % 9 + 1)),
                      {}});
}

QStringList codes(const cs::DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, "code").toString();
    return out;
}

void clickTitle(TGrid& grid, int column)
{
    QHeaderView* h = grid.view()->horizontalHeader();
    // Aims at the middle of the header section in viewport coordinates, so the click still hits
    // the column after sections have been moved or resized.
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // CANGSHU_HOME points at the temporary home, so layout files written by the tests land
        // there and vanish with it.
        qputenv("CANGSHU_HOME", home_.path().toLocal8Bit());
        // The operator name set here becomes part of every layout file name (see layoutRoundTrip).
        cs::CurrentSession().operatorName = QStringLiteral("张三");
    }

    // Each test gets a fresh recorder, so message lists start empty.
    void init() { messages_ = std::make_unique<cs::test::MessageRecorder>(); }
    void cleanup()
    {
        messages_.reset();
        // Resetting the asker stops a lambda that captured a finished test's locals from being
        // called later.
        SetExportFileAsker(nullptr);
    }

    void displaysNumbersAndDates()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        const cs::DataSetModel* m = grid.model();
        auto text = [&](int r, int c) { return m->data(m->index(r, c)).toString(); };
        QCOMPARE(text(0, Amount), QStringLiteral("1,234.50"));
        QCOMPARE(text(1, Amount), QStringLiteral("0.01"));  // half away from zero, not binary 0.00499..
        QCOMPARE(text(2, Amount), QStringLiteral("10.00")); // decimals delivered as text
        QCOMPARE(text(0, Qty), QStringLiteral("0.1"));
        QCOMPARE(text(0, Day), QStringLiteral("2024-01-01"));
        QCOMPARE(text(1, Day), QStringLiteral("2024-01-02")); // ISO text from SQLite
    }

    // Accepted edits are written back as typed values, and cellEdited fires only for those. Here
    // that is two: amount and the cleared qty. The second signal argument is the field name.
    void editsWriteBackTyped()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        QSignalSpy edited(&grid, &TGrid::cellEdited);
        cs::DataSetModel* m = grid.model();
        // The grouped text 1,000.25 is parsed to the double 1000.25.
        QVERIFY(m->setData(m->index(0, Amount), QStringLiteral("1,000.25")));
        QCOMPARE(ds.value(0, "amount"), QVariant(1000.25));
        QVERIFY(!m->setData(m->index(0, Amount), QStringLiteral("abc"))); // not a number: refused
        QCOMPARE(ds.value(0, "amount"), QVariant(1000.25));
        QVERIFY(!m->setData(m->index(0, Code), QStringLiteral("X"))); // read-only column
        QVERIFY(m->setData(m->index(1, Qty), QString()));             // cleared
        QVERIFY(ds.value(1, "qty").isNull());
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.at(0).at(1).toString(), QStringLiteral("amount"));
    }

    // The footer sums columns flagged for sums, including text holding a number. Here 1234.5 +
    // 0.005 + "10" = 1244.505, shown as 1,244.51, and qty is 0.1 + 0.2 + null = 0.3.
    void footerSumsFollowEditsAndColumns()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        grid.EnableFooterSums();
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        QCOMPARE(grid.footer()->font().pointSize(), 12);
        QCOMPARE(grid.footerText(Qty), QStringLiteral("0.3"));
        QCOMPARE(grid.footerText(Amount), QStringLiteral("1,244.51"));
        QCOMPARE(grid.footerText(Name), QString());

        grid.model()->setData(grid.model()->index(2, Qty), QStringLiteral("1.7"));
        // With row 2's qty set to 1.7, the sum 0.1 + 0.2 + 1.7 is 2 and is shown without decimals.
        QCOMPARE(grid.footerText(Qty), QStringLiteral("2"));
        // Added as doubles, 0.7 + 1.005 is 1.7049999999999998 and would show 1.70.
        ds.setValue(0, Amount, 0.7);
        ds.setValue(1, Amount, 1.005);
        ds.setValue(2, Amount, QVariant());
        grid.refresh();
        // After refresh the sum is 0.7 + 1.005 + null = 1.705, which rounds to 1.71.
        QCOMPARE(grid.footerText(Amount), QStringLiteral("1.71"));

        // The footer cell stays under its column after resizing, moving and scrolling.
        QHeaderView* h = grid.view()->horizontalHeader();
        // Compares the left edges of the header section and of the footer cell, both mapped into
        // grid coordinates, and also their widths.
        auto aligned = [&](int column) {
            const int headerX = h->mapTo(&grid, QPoint(h->sectionViewportPosition(column), 0)).x();
            const int footerX = grid.footer()->mapTo(&grid, grid.footerCellRect(column).topLeft()).x();
            return headerX == footerX && grid.footerCellRect(column).width() == h->sectionSize(column);
        };
        QVERIFY(aligned(Amount));
        h->resizeSection(Code, 150);
        QVERIFY(aligned(Amount));
        h->moveSection(h->visualIndex(Amount), 0);
        QVERIFY(aligned(Amount));
        QVERIFY(aligned(Qty));
        // Scrolling fully right must move the view; otherwise the last alignment check would prove
        // nothing.
        grid.view()->horizontalScrollBar()->setValue(grid.view()->horizontalScrollBar()->maximum());
        QVERIFY(grid.view()->horizontalScrollBar()->value() > 0);
        QVERIFY(aligned(Qty));
    }

    // The first title click on a grid sorts descending, and every further click flips the
    // direction, whichever column is clicked.
    void titleClickSortsDescendingThenAscending()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* h = grid.view()->horizontalHeader();

        clickTitle(grid, Code);
        QCOMPARE(codes(ds), QStringList({"A3", "A2", "A1"}));
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        clickTitle(grid, Code);
        QCOMPARE(codes(ds), QStringList({"A1", "A2", "A3"}));
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
        // The toggle belongs to the grid, not to the column.
        clickTitle(grid, Amount);
        // The third click sorts descending again, by value: 1234.5 (A1), then "10" (A3) read as a
        // number, then 0.005 (A2).
        QCOMPARE(codes(ds), QStringList({"A1", "A3", "A2"}));
        QCOMPARE(h->sortIndicatorSection(), int(Amount));

        // Another grid starts its own toggle with descending.
        cs::DataSet other;
        // A separate grid with its own data checks that the toggle of the first grid does not
        // carry over.
        fill(other);
        TGrid second;
        second.setColumns(sampleColumns());
        second.setDataSet(&other);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        clickTitle(second, Code);
        QCOMPARE(codes(other), QStringList({"A3", "A2", "A1"}));
    }

    void selectedRowValuesInSelectionOrder()
    {
        cs::DataSet ds;
        fill(ds, 5);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        QItemSelectionModel* sm = grid.view()->selectionModel();
        // Setting the view's current index moves the data set's current row even with NoUpdate.
        sm->setCurrentIndex(grid.model()->index(1, Name), QItemSelectionModel::NoUpdate);
        QCOMPARE(ds.current(), 1);

        sm->clearSelection();
        const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        sm->select(grid.model()->index(3, 0), rows);
        sm->select(grid.model()->index(0, 0), rows);
        sm->select(grid.model()->index(4, 0), rows);
        sm->select(grid.model()->index(0, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        // Rows 3, 0 and 4 are selected, 0 is then deselected, and the range 1–2 is added. So the
        // values come back as A4, A5, A2, A3, in the order the rows were selected.
        sm->select(QItemSelection(grid.model()->index(1, 0), grid.model()->index(2, 0)), rows);
        QCOMPARE(grid.SelectedRowValues("code"), QStringList({"A4", "A5", "A2", "A3"}));
        QCOMPARE(grid.SelectedRowValues("DAY").first(), QStringLiteral("2024-01-04")); // field names ignore case
        // Reading the selection does not move the current row. Once the data set is closed, the
        // result is empty.
        QCOMPARE(ds.current(), 1);

        ds.close();
        QVERIFY(grid.SelectedRowValues("code").isEmpty());
    }

    void enterMovesToTheNextEditableCell()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        QVector<GridColumn> cols = sampleColumns();
        // With memo hidden, the only editable visible columns are name, qty and amount.
        cols[Memo].visible = false; // hidden editable columns are skipped
        grid.setColumns(cols);
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QTableView* v = grid.view();
        v->setFocus();
        v->setCurrentIndex(grid.model()->index(0, Qty));

        QTest::keyClick(v, Qt::Key_Return); // not editing: opens the next editable cell
        QCOMPARE(v->currentIndex(), grid.model()->index(0, Amount));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != v);
        // Select all, so that typing replaces the cell's value instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "88");
        QTest::keyClick(editor, Qt::Key_Return);
        // After amount there is nothing editable on the row (day is read-only, memo hidden), and
        // code is read-only, so Enter lands on name in row 1. The move can happen after event
        // processing, hence QTRY.
        QTRY_COMPARE(v->currentIndex(), grid.model()->index(1, Name)); // wraps to the next row
        QCOMPARE(ds.value(0, "amount"), QVariant(88.0));
        QCOMPARE(ds.current(), 1);
    }

    void keysTypedRightAfterAClickLandInTheCell()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QTableView* v = grid.view();
        v->setFocus();
        v->setCurrentIndex(grid.model()->index(0, Name));
        // A click on another cell of the current row, then typing at once.
        const QPoint at = v->visualRect(grid.model()->index(0, Amount)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(v, Qt::Key_2, {}); // the first key goes to the grid, the next to what has the focus
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        // Waits past the double-click interval before looking up the editor. By then both keys are
        // expected to have reached it, so the value is 25.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != v);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(ds.value(0, "amount"), QVariant(25.0));
    }

    // on is an editable check column and fixed is a read-only one. Stored 0 and 1 show as
    // unchecked and checked boxes with no text.
    void checkColumnsToggleByClickAndSpace()
    {
        cs::DataSet ds;
        ds.setFields({"name", "on", "fixed"});
        ds.appendRow({QStringLiteral("甲"), qlonglong(0), 1});
        ds.appendRow({QStringLiteral("乙"), qlonglong(1), QVariant()});
        TGrid grid;
        grid.setColumns({
            {.field = "name", .title = QStringLiteral("名称")},
            {.field = "on", .title = QStringLiteral("选择"), .readOnly = false, .check = true},
            {.field = "fixed", .title = QStringLiteral("固定"), .check = true},
        });
        grid.setDataSet(&ds);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QTableView* v = grid.view();
        const cs::DataSetModel* m = grid.model();
        QCOMPARE(m->data(m->index(0, 1), Qt::CheckStateRole), QVariant(Qt::Unchecked));
        QCOMPARE(m->data(m->index(1, 1), Qt::CheckStateRole), QVariant(Qt::Checked));
        QCOMPARE(m->data(m->index(1, 1)).toString(), QString()); // the box, no "1" beside it
        QSignalSpy edited(&grid, &TGrid::cellEdited);

        // A click on the box, where the item delegate draws it.
        QStyleOptionViewItem opt;
        // Builds the same style option the delegate uses, so the style returns the check box's
        // rectangle inside the cell and the click lands on the box.
        opt.initFrom(v);
        opt.rect = v->visualRect(m->index(0, 1));
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(ds.value(0, "on").toInt(), 1);

        v->setFocus();
        v->setCurrentIndex(m->index(1, 1));
        QTest::keyClick(v, Qt::Key_Space);
        QCOMPARE(ds.value(1, "on").toInt(), 0);
        // The click turned row 0 from 0 to 1 and Space turned row 1 from 1 to 0. Each toggle
        // emitted cellEdited.
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.at(1).at(1).toString(), QStringLiteral("on"));

        v->setCurrentIndex(m->index(0, 2)); // read-only: shown, not toggled
        QTest::keyClick(v, Qt::Key_Space);
        QCOMPARE(ds.value(0, "fixed"), QVariant(1));
        QCOMPARE(m->data(m->index(1, 2), Qt::CheckStateRole), QVariant(Qt::Unchecked)); // null reads as off
    }

    void printEmptyTellsAndStops()
    {
        cs::DataSet ds;
        ds.setFields({"code"});
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        PrintGrid(&grid, QStringLiteral("商品列表"));
        // With no rows, printing stops at an info message with its caption and prints nothing.
        QCOMPARE(messages_->infos, QStringList{QStringLiteral("没有要打印的记录")});
        QCOMPARE(messages_->captions, QStringList{QStringLiteral("提示")});
    }

    void printDocumentHasVisibleColumnsInViewOrder()
    {
        cs::DataSet ds;
        fill(ds, 120);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        QHeaderView* h = grid.view()->horizontalHeader();
        h->moveSection(h->visualIndex(Amount), 0);
        for (int c : {Name, Day, Memo})
            grid.view()->setColumnHidden(c, true);

        // Only visible columns are printed, in their shown order. With amount moved first and
        // name, day and memo hidden, that is amount, code, qty.
        const auto doc = GridToDocument(&grid, QStringLiteral("商品列表"));
        const QDate today = QDate::currentDate();
        // The header lines are the title, a blank line and today's date, built from plain integers
        // with no zero padding.
        QCOMPARE(doc->headerLines(),
                 QStringList({QStringLiteral("商品列表"), QString(),
                              QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day())}));
        QCOMPARE(doc->headerFont().family(), QStringLiteral("宋体"));
        QCOMPARE(doc->headerFont().pointSize(), 10);

        // The table is the first child frame of the body's root frame.
        auto* table = qobject_cast<QTextTable*>(doc->body().rootFrame()->childFrames().value(0));
        QVERIFY(table);
        QCOMPARE(table->columns(), 3);
        // 120 data rows plus the title row.
        QCOMPARE(table->rows(), 121);
        auto cell = [&](int r, int c) { return table->cellAt(r, c).firstCursorPosition().block().text(); };
        QCOMPARE(QStringList({cell(0, 0), cell(0, 1), cell(0, 2)}), QStringList({"金额", "编号", "数量"}));
        // Cells carry the grid's display text, so amount appears with the column's format.
        QCOMPARE(QStringList({cell(1, 0), cell(1, 1), cell(1, 2)}), QStringList({"1,234.50", "A1", "0.1"}));

        // The same document goes to PDF, over several pages.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("grid.pdf");
        cs::WriteGridPdf(pdf, *doc);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
        QPdfWriter writer(dir.filePath("count.pdf"));
        writer.setPageLayout(doc->suitablePageLayout());
        // The test expects paint on this layout to report more than one for 120 rows, matching the
        // several pages the comment above mentions.
        QVERIFY(doc->paint(&writer) > 1);
    }

    void exportEmptyTellsAndStops()
    {
        cs::DataSet ds;
        ds.setFields({"code"});
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        bool asked = false;
        SetExportFileAsker([&](QWidget*) {
            asked = true;
            return QString();
        });
        // An empty grid is refused with a message before any file name is asked for.
        QVERIFY(!ExportGridToExcel(&grid));
        QCOMPARE(messages_->infos, QStringList{QStringLiteral("空记录不能导入")});
        QVERIFY(!asked);
    }

    void exportAsksBeforeOverwriting()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        QTemporaryDir dir;
        const QString path = dir.filePath("商品.xlsx");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        SetExportFileAsker([&](QWidget*) { return path; });

        messages_->answers = {false};
        // Answering no to the overwrite question returns false and leaves the old file's contents
        // as they were.
        QVERIFY(!ExportGridToExcel(&grid));
        QCOMPARE(messages_->questions, QStringList{QStringLiteral("此文件已经存在了,覆盖吗？")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();

        messages_->answers = {true};
        QVERIFY(ExportGridToExcel(&grid));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.read(2), QByteArray("PK")); // a zip container: the workbook
        QVERIFY(messages_->infos.isEmpty());

        // A file that cannot be written is told, not thrown.
        SetExportFileAsker([&](QWidget*) { return dir.filePath("no/such/dir/x.xlsx"); });
        // An unwritable path makes the export return false with exactly one info message starting
        // with the error prefix.
        QVERIFY(!ExportGridToExcel(&grid));
        QCOMPARE(messages_->infos.size(), 1);
        QVERIFY(messages_->infos.first().startsWith(QStringLiteral("错误:")));
    }

    void layoutRoundTrip()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(sampleColumns());
        grid.setDataSet(&ds);
        QHeaderView* h = grid.view()->horizontalHeader();
        h->moveSection(h->visualIndex(Amount), 0);
        h->resizeSection(Name, 200);
        grid.view()->setColumnHidden(Memo, true);
        grid.setRowHeight(30);
        grid.sortBy("code", false);
        // Saves column order, widths, visibility, row height and the sort. A second save under the
        // same title replaces the [TGrid] section instead of adding one.
        QVERIFY(SaveGridLayout(QStringLiteral("商品列表"), &grid));
        QVERIFY(SaveGridLayout(QStringLiteral("商品列表"), &grid)); // saving again replaces the section

        // The layout file name is the title and the current operator name joined by an underscore,
        // inside the data directory.
        const QString path = cs::DataDir() + QStringLiteral("商品列表_张三");
        QCOMPARE(GridLayoutPath(QStringLiteral("商品列表")), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral("[TGrid]")), 1);

        cs::DataSet data2;
        fill(data2);
        TGrid restored;
        restored.setColumns(sampleColumns());
        restored.setDataSet(&data2);
        RestoreGridLayout(QStringLiteral("商品列表"), &restored);
        auto shape = [](const QVector<GridColumn>& cols) {
            QStringList out;
            for (const GridColumn& c : cols)
                out << QStringLiteral("%1:%2:%3").arg(c.field).arg(c.width).arg(c.visible ? 1 : 0);
            return out;
        };
        // Restoring brings back the saved column order, widths and visibility: amount first, memo
        // hidden. It also re-applies the descending sort on code, so the fresh data reads A3, A2,
        // A1.
        QCOMPARE(shape(restored.columns()), shape(grid.columns()));
        QCOMPARE(shape(restored.columns()).first(), QStringLiteral("amount:90:1"));
        QCOMPARE(shape(restored.columns()).last(), QStringLiteral("memo:100:0"));
        QCOMPARE(restored.rowHeight(), 30);
        QCOMPARE(restored.sortField(), QStringLiteral("code"));
        QCOMPARE(codes(data2), QStringList({"A3", "A2", "A1"}));

        // A grid that gained a column keeps it where it is; a field the grid no longer has is ignored.
        QVector<GridColumn> changed = sampleColumns();
        changed.removeAt(Name);
        changed.insert(1, GridColumn{"price", QStringLiteral("单价"), 66, true, 0, true, {}});
        TGrid evolved;
        evolved.setColumns(changed);
        RestoreGridLayout(QStringLiteral("商品列表"), &evolved);
        // In the saved order amount, code, qty, day, memo, the removed name is skipped. The new
        // price column stays at position 1, and the saved fields fill the other positions in saved
        // order.
        QCOMPARE(shape(evolved.columns()), QStringList({"amount:90:1", "price:66:1", "code:60:1", "qty:70:1", "day:90:1", "memo:100:0"}));

        // No file for this operator: nothing changes.
        cs::CurrentSession().operatorName = QStringLiteral("李四");
        // With another operator name the layout path changes, and no file exists there, so the
        // columns stay as given.
        TGrid untouched;
        untouched.setColumns(sampleColumns());
        RestoreGridLayout(QStringLiteral("商品列表"), &untouched);
        QCOMPARE(shape(untouched.columns()), shape(sampleColumns()));
        // The first operator name is put back so later tests still find the saved layout under it.
        cs::CurrentSession().operatorName = QStringLiteral("张三");
    }

private:
    // The temporary home named in CANGSHU_HOME. It lives as long as the test object, so for the
    // whole run.
    QTemporaryDir home_;
    std::unique_ptr<cs::test::MessageRecorder> messages_;
};

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
