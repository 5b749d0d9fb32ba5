// The grid's find dialog (filter, locate, sort) and the distribution table.
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "ui/widgets/DistributionTable.h"
#include "ui/widgets/GridFindDialog.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Which radio buttons choose() clicks in the find dialog.
enum class Find { Filter, Locate };
enum class Sort { Ascending, Descending, None };

// Five rows. B1 has a null name, and qty mixes doubles with integers, so both matching and sorting
// have to cope with the two types and with a null.
void fill(cs::DataSet& ds)
{
    ds.setFields({"code", "name", "qty"});
    ds.appendRow({"A1", "Red Pen", 0.5});
    ds.appendRow({"A2", "钢笔 red", qlonglong(12)});
    ds.appendRow({"B1", QVariant(), 3.0});
    ds.appendRow({"B2", "蓝色铅笔", qlonglong(120)});
    ds.appendRow({"C1", "RED ink", qlonglong(12)});
}

QStringList codes(const cs::DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, "code").toString();
    return out;
}

// Only field and title are set; the other GridColumn members keep their defaults.
QVector<GridColumn> columns()
{
    return {{.field = "code", .title = QStringLiteral("编号")},
            {.field = "name", .title = QStringLiteral("名称")},
            {.field = "qty", .title = QStringLiteral("数量")}};
}

// Sets the search text, then the find mode, then the sort button. These are the three choices the
// dialog applies on OK.
void choose(GridFindDialogBox* box, Find find, const QString& text, Sort sort)
{
    box->textEdit()->setText(text);
    (find == Find::Filter ? box->filterButton() : box->locateButton())->click();
    (sort == Sort::Ascending        ? box->ascendingButton()
         : sort == Sort::Descending ? box->descendingButton()
                                    : box->unsortedButton())
        ->click();
}

// Sales lines: warehouse (column), item (line), quantity.
cs::DataSet salesLines()
{
    // Warehouse 02 appears before 01, and P1 comes twice in 02 (0.1 and 0.2). The table below
    // shows that pair as one cell of 0.3.
    cs::DataSet ds;
    ds.setFields({"ck_bh", "ck_mc", "wp_bh", "wp_mc", "sl"});
    ds.appendRow({"02", "南仓", "P1", "钢笔", 0.1});
    ds.appendRow({"01", "北京市朝阳区第一成品仓库", "P2", "铅笔", 5});
    ds.appendRow({"02", "南仓", "P1", "钢笔", 0.2});
    ds.appendRow({"01", "北京市朝阳区第一成品仓库", "P3", "橡皮", 2.25});
    return ds;
}

} // namespace

// The data columns of the test below hold Find and Sort values, which QTest can store only for
// declared metatypes.
Q_DECLARE_METATYPE(Find)
Q_DECLARE_METATYPE(Sort)

class TestFindDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findDialogAppliesTheChoices_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Find>("find");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Sort>("sort");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("current");

        // Matching ignores case: Red Pen, 钢笔 red and RED ink match, and the null name of B1 does
        // not. After filtering, the current row is the first one left.
        QTest::newRow("filter") << "name" << Find::Filter << "RED" << Sort::None << QStringList{"A1", "A2", "C1"} << "A1";
        // The text is matched as a substring of the shown value, so 12 also matches B2's 120.
        // Descending puts 120 first, and the two rows of 12 keep their order.
        QTest::newRow("filter, descending") << "qty" << Find::Filter << "12" << Sort::Descending << QStringList{"B2", "A2", "C1"} << "B2";
        // Sorted ascending by qty, the order is 0.5, 3, 12, 12, 120, and the locate stops at the
        // first 12, A2.
        QTest::newRow("locate, ascending") << "qty" << Find::Locate << "12" << Sort::Ascending << QStringList{"A1", "B1", "A2", "C1", "B2"}
                                           << "A2";
        QTest::newRow("locate") << "code" << Find::Locate << "C1" << Sort::None << QStringList{"A1", "A2", "B1", "B2", "C1"} << "C1";
        QTest::newRow("locate, not found: first row")
            << "code" << Find::Locate << "zz" << Sort::None << QStringList{"A1", "A2", "B1", "B2", "C1"} << "A1";
        // Blank text filters nothing, so only the sort is applied.
        QTest::newRow("blank text only sorts") << "code" << Find::Filter << "  " << Sort::Descending
                                               << QStringList{"C1", "B2", "B1", "A2", "A1"} << "C1";
        // With an unknown field nothing is filtered or sorted. The current row stays at B2, where
        // the test put it, and the dialog still reports OK.
        QTest::newRow("unknown field ignored") << "nosuch" << Find::Filter << "x" << Sort::None << QStringList{"A1", "A2", "B1", "B2", "C1"}
                                               << "B2";
    }

    void findDialogAppliesTheChoices()
    {
        QFETCH(QString, field);
        QFETCH(Find, find);
        QFETCH(QString, text);
        QFETCH(Sort, sort);
        QFETCH(QStringList, order);
        QFETCH(QString, current);

        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(columns());
        grid.setDataSet(&ds);
        ds.setCurrent(3); // B2: a locate starts over from the first row
        grid.refresh();

        // The handler runs once the find dialog opens modally inside GridFindDialog. It makes the
        // choices and presses OK.
        cs::test::OnModal<GridFindDialogBox>([&](GridFindDialogBox* box) {
            choose(box, find, text, sort);
            box->okButton()->click();
        });
        // GridFindDialog returns true when OK is pressed. The label field passes the caption the
        // dialog shows for the current field.
        QVERIFY(GridFindDialog(&grid, field, QStringLiteral("名称")));
        QCOMPARE(codes(ds), order);
        QCOMPARE(ds.fieldValue("code").toString(), current);
        QCOMPARE(grid.view()->currentIndex().row(), ds.current()); // the grid shows the outcome
        const QHeaderView* h = grid.view()->horizontalHeader();
        // The header's sort indicator shows only when a sort was chosen, and then it names the
        // searched field and direction.
        QCOMPARE(h->isSortIndicatorShown(), sort != Sort::None);
        if (sort != Sort::None) {
            QCOMPARE(grid.sortField(), field);
            QCOMPARE(h->sortIndicatorOrder(), sort == Sort::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        }
    }

    // On opening, the dialog has filter and unsorted checked and names the current field. Cancel
    // then discards the choices just made, so the data stays unfiltered and unsorted.
    void findDialogShowsItsChoicesAndCancelChangesNothing()
    {
        cs::DataSet ds;
        fill(ds);
        TGrid grid;
        grid.setColumns(columns());
        grid.setDataSet(&ds);
        cs::test::OnModal<GridFindDialogBox>([&](GridFindDialogBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("对话框"));
            QStringList labels;
            for (const QLabel* l : box->findChildren<QLabel*>())
                labels << l->text();
            QVERIFY(labels.contains(QStringLiteral("当前字段：名称")));
            QVERIFY(box->filterButton()->isChecked());
            QVERIFY(box->unsortedButton()->isChecked());
            QCOMPARE(box->okButton()->text(), QStringLiteral("确定"));
            choose(box, Find::Filter, "red", Sort::Descending);
            box->cancelButton()->click();
        });
        QVERIFY(!GridFindDialog(&grid, "name", QStringLiteral("名称")));
        QVERIFY(!ds.isFiltered());
        QCOMPARE(codes(ds), QStringList({"A1", "A2", "B1", "B2", "C1"}));
        QVERIFY(grid.sortField().isEmpty());
    }

    void distributionTableShowsTheCrossTableAndExports()
    {
        cs::test::MessageRecorder messages;
        QTemporaryDir dir;
        const QString path = dir.filePath("分布.xlsx");
        QWidget* askedFor = nullptr;
        // Stands in for the save dialog: it records the parent it was asked for and returns a path
        // in the temporary directory. It is reset to nullptr once the table is closed.
        SetExportFileAsker([&](QWidget* parent) {
            askedFor = parent;
            return path;
        });

        QStringList titles;
        QList<QStringList> cells;
        bool wide = true;
        TGrid* shown = nullptr;
        cs::test::OnModal<DistributionTableBox>([&](DistributionTableBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("分布表"));
            QCOMPARE(box->heading()->text(), QStringLiteral("仓库分布"));
            QCOMPARE(box->exportButton()->text(), QStringLiteral("导出EXCEL"));
            shown = box->grid();
            const cs::DataSetModel* m = shown->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                titles << m->headerData(c, Qt::Horizontal).toString();
                // Sized to the contents: no key is cut off.
                const QAbstractItemView* v = shown->view();
                // A column counts as wide enough when it is at least the larger of its contents'
                // size hint and its header's size hint.
                const int needed = std::max(v->sizeHintForColumn(c), shown->view()->horizontalHeader()->sectionSizeHint(c));
                wide = wide && shown->view()->columnWidth(c) >= needed;
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList line;
                for (int c = 0; c < m->columnCount(); ++c)
                    line << m->data(m->index(r, c)).toString();
                cells << line;
            }
            box->exportButton()->click();
            box->closeButton()->click();
        });
        // Arguments: title, data, column key field, value field, row caption field, row key field
        // and column caption field. Columns and rows follow their first appearance in the data.
        ShowDistributionTable(QStringLiteral("仓库分布"), salesLines(), "ck_bh", "sl", "wp_mc", "wp_bh", "ck_mc");
        SetExportFileAsker(nullptr);

        QCOMPARE(titles, QStringList({"", "02 南仓", "01 北京市朝阳区第一成品仓库"}));
        // Each cell is the sum of sl for its item and warehouse, with 0 where the pair never
        // occurs: for P1 in warehouse 02, 0.1 + 0.2 shows as 0.3.
        QCOMPARE(cells, QList<QStringList>({{"P1 钢笔", "0.3", "0"}, {"P2 铅笔", "0", "5"}, {"P3 橡皮", "0", "2.25"}}));
        QVERIFY(wide);
        // The export asks for its file with the table's grid as parent, and a successful write
        // leaves no info message.
        QVERIFY(askedFor && askedFor == shown);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(2), QByteArray("PK"));
        QVERIFY(messages.infos.isEmpty());
    }
};

QTEST_MAIN(TestFindDialogs)
#include "test_find_dialogs.moc"
