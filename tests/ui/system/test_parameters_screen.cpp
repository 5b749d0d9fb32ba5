// The parameter screen on a fresh SQLite company: what it shows, a save that
// stores everything, a failing save that stores nothing, and a bad stored option.
#include "core/db/ConnectionConfig.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/InputMethods.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/system/Tfrm_xtcs.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Exercises the parameter screen Tfrm_xtcs. Before each test, init writes sogou to the ime key of
// the system ini and opens the company; cleanup closes the company after the test. The helpers
// read back a stored column of sys_xtcs by id, find the grid row that holds an option id, and read
// the ini ime value. The tests check four things. First, what the screen loads: tabs, costing
// radio buttons, the input method list and the two option grids. Second, that 保存 writes grid
// edits, the costing choice and the input method to both the table and the ini. Third, that a save
// aborted by a database trigger stores nothing while the screen keeps its edits. Fourth, that a
// stored option the screen cannot use is named in a label on the tab it belongs to.
QString stored(const char* column, int id)
{
    return cs::Scalar(Tdm::current(), QStringLiteral("select %1 from sys_xtcs where id = ?").arg(QLatin1String(column)), {id}).toString();
}

// The grid row that shows option `id`.
int rowOf(TGrid* grid, int id)
{
    // Matches on the data set's ID column rather than on a fixed row number, so the lookup does
    // not depend on the order the screen lists options in. It returns -1 when no row carries the
    // id, and an index built from that row is invalid.
    const cs::DataSet* ds = grid->dataSet();
    for (int r = 0; r < ds->recordCount(); ++r)
        if (ds->value(r, QStringLiteral("ID")).toInt() == id)
            return r;
    return -1;
}

// This is the same key init seeds with sogou, so a changed value shows that a save wrote the
// choice back to the ini.
QString iniIme() { return TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("ime"), cs::SysfileIniPath()); }

} // namespace

class TestParametersScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // These variables are set once, before any screen is built. fcitx is named twice across
        // them but is expected only once in the offered list, ahead of ibus and the stored sogou.
        qputenv("QT_IM_MODULE", "fcitx");
        qputenv("GTK_IM_MODULE", "ibus");
        qputenv("XMODIFIERS", "@im=fcitx");
    }

    void init()
    {
        // Reseeded before every test so the combo starts on sogou even after saveStoresEverything
        // has written rime to the ini.
        TWEXTOOL::WriteIni(QStringLiteral("system"), QStringLiteral("ime"), cs::SysfileIniPath(), QStringLiteral("sogou"));
        company_.open(cs::test::ScreenCompany::Login::Nobody);
    }

    void cleanup() { company_.close(); }

    void showsTheStoredOptions()
    {
        // Option 12 is switched on in the table before the screen is constructed, so its tick in
        // the switch grid shows that the screen reads stored values when it is built.
        cs::Exec(*company_.dm, QStringLiteral("update sys_xtcs set value1 = 1 where id = 12"));
        Tfrm_xtcs screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("参数设置"));
        QStringList tabs;
        for (int i = 0; i < screen.tabs()->count(); ++i)
            tabs << screen.tabs()->tabText(i);
        QCOMPARE(tabs, QStringList({"成本核算", "其他", "系统参数"}));
        QVERIFY(screen.fixedCostButton()->isChecked());
        QCOMPARE(screen.movingAverageButton()->text(), QStringLiteral("移动加权平均法"));

        // What the session names, then the stored choice; repeats once.
        QStringList offered;
        for (int i = 0; i < screen.inputMethodBox()->count(); ++i)
            offered << screen.inputMethodBox()->itemText(i);
        QCOMPARE(offered, QStringList({"fcitx", "ibus", "sogou"}));
        QCOMPARE(screen.inputMethodBox()->currentText(), QStringLiteral("sogou"));
        QVERIFY(screen.inputMethodBox()->isEditable());

        const cs::DataSetModel* switches = screen.switchGrid()->model();
        QCOMPARE(switches->rowCount(), 20); // the costing method is in neither grid
        QCOMPARE(switches->headerData(0, Qt::Horizontal).toString(), QStringLiteral("说明"));
        QCOMPARE(switches->headerData(1, Qt::Horizontal).toString(), QStringLiteral("选择"));
        // Option 12 is located by id; column 0 holds its read-only description and column 1 its
        // check state.
        const int r12 = rowOf(screen.switchGrid(), 12);
        QCOMPARE(switches->data(switches->index(r12, 0)).toString(), QStringLiteral("出入库数量不能超过订单数量"));
        QCOMPARE(switches->data(switches->index(r12, 1), Qt::CheckStateRole), QVariant(Qt::Checked));
        QVERIFY(!(switches->flags(switches->index(r12, 0)) & Qt::ItemIsEditable));

        const cs::DataSetModel* texts = screen.textGrid()->model();
        QCOMPARE(texts->rowCount(), 6); // the masks, the default warehouse, the label, the blank rows, the company name
        QCOMPARE(texts->headerData(1, Qt::Horizontal).toString(), QStringLiteral("格式"));
        // Pins the width of the description column of the text grid.
        QCOMPARE(screen.textGrid()->view()->columnWidth(0), 206);
        QVERIFY(!(texts->flags(texts->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(texts->flags(texts->index(0, 1)) & Qt::ItemIsEditable);
        // No problem label exists while every stored option can be used;
        // badStoredOptionIsShownOnTheScreen covers the other case.
        QCOMPARE(screen.problemLabel(), nullptr);

        screen.show();
        // Closing hides the shown screen, which the isVisible check then confirms.
        screen.closeButton()->click();
        QVERIFY(!screen.isVisible());
    }

    void saveStoresEverything()
    {
        Tfrm_xtcs screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        // Each grid's tab is made current before the grid takes focus, because a widget on a
        // hidden tab cannot receive focus or the key clicks that follow.
        screen.tabs()->setCurrentIndex(1);
        QTableView* switches = screen.switchGrid()->view();
        switches->setFocus();
        switches->setCurrentIndex(screen.switchGrid()->model()->index(rowOf(screen.switchGrid(), 5), 1));
        // Space on the check column toggles option 5, which is then stored as value1 1; option 6
        // is never touched and stays 0.
        QTest::keyClick(switches, Qt::Key_Space);

        // A mask still being typed when 保存 is pressed counts as well.
        screen.tabs()->setCurrentIndex(2);
        QTableView* texts = screen.textGrid()->view();
        texts->setFocus();
        texts->setCurrentIndex(screen.textGrid()->model()->index(rowOf(screen.textGrid(), 25), 1));
        // The first key opens the cell editor, which takes focus. The rest of the mask goes into
        // that editor uncommitted, so the stored 0.00 for option 25 proves that 保存 commits a
        // pending edit. Option 26 stays 0.0.
        QTest::keyClick(texts, Qt::Key_0);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != texts);
        QTest::keyClicks(editor, ".00");

        // The costing choice is stored as the moving-average button's own text in option 8. rime
        // goes both to the ini and to the session's current input method.
        screen.movingAverageButton()->click();
        screen.inputMethodBox()->setCurrentText(QStringLiteral("rime"));
        screen.saveButton()->click();

        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存成功!!!")});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QCOMPARE(stored("value1", 5), QStringLiteral("1"));
        QCOMPARE(stored("value1", 6), QStringLiteral("0"));
        QCOMPARE(stored("defvalue", 25), QStringLiteral("0.00"));
        QCOMPARE(stored("defvalue", 26), QStringLiteral("0.0"));
        QCOMPARE(stored("defvalue", 8), QStringLiteral("移动加权平均法"));
        QCOMPARE(iniIme(), QStringLiteral("rime"));
        QCOMPARE(cs::CurrentInputMethod(), QStringLiteral("rime"));
        // A successful save leaves the screen open.
        QVERIFY(screen.isVisible());
    }

    void failingSaveStoresNothingAndKeepsTheInput()
    {
        // The trigger aborts any update of sys_xtcs that sets defvalue to boom, so the mask edit
        // on option 26 makes the save fail. The test expects switch 6 and costing option 8 to stay
        // unchanged too, meaning none of the save's writes remain.
        cs::Exec(*company_.dm,
                 QStringLiteral("create trigger t_boom before update on sys_xtcs when new.defvalue = 'boom'"
                                " begin select raise(abort, 'boom'); end"));
        Tfrm_xtcs screen;
        cs::DataSetModel* switches = screen.switchGrid()->model();
        cs::DataSetModel* texts = screen.textGrid()->model();
        const QModelIndex on6 = switches->index(rowOf(screen.switchGrid(), 6), 1);
        // The edits go straight into the grid models, so this test needs neither a shown window
        // nor focus.
        QVERIFY(switches->setData(on6, Qt::Checked, Qt::CheckStateRole));
        const QModelIndex mask26 = texts->index(rowOf(screen.textGrid(), 26), 1);
        QVERIFY(texts->setData(mask26, QStringLiteral("boom")));
        screen.movingAverageButton()->click();

        // save reports failure with a false return and a single message beginning with 错误:.
        QVERIFY(!screen.save());
        QCOMPARE(company_.messages->infos.size(), 1);
        QVERIFY2(company_.messages->infos.first().startsWith(QStringLiteral("错误:")), qPrintable(company_.messages->infos.first()));
        QCOMPARE(stored("value1", 6), QStringLiteral("0"));
        QCOMPARE(stored("defvalue", 8), QStringLiteral("设定成本"));
        QCOMPARE(stored("defvalue", 26), QStringLiteral("0.0"));
        // After the failed save, all three edits are still on screen, so the user can correct them
        // and save again.
        QCOMPARE(switches->data(on6, Qt::CheckStateRole), QVariant(Qt::Checked));
        QCOMPARE(texts->data(mask26).toString(), QStringLiteral("boom"));
        QVERIFY(screen.movingAverageButton()->isChecked());
    }

    void badStoredOptionIsShownOnTheScreen()
    {
        // Option 28 is given a value the screen is expected to reject and quote in its problem
        // label.
        cs::Exec(*company_.dm, QStringLiteral("update sys_xtcs set defvalue = '十行' where id = 28"));
        QString shown, tab;
        // QVERIFY inside the lambda returns only from the lambda. The text and tab are therefore
        // copied out and checked after open returns, and the close button is clicked so open can
        // finish.
        cs::test::OnModal<Tfrm_xtcs>([&](Tfrm_xtcs* screen) {
            QVERIFY(screen->problemLabel());
            shown = screen->problemLabel()->text();
            // The label's parent widget is the tab page, so indexOf on it gives the tab the
            // problem belongs to.
            tab = screen->tabs()->tabText(screen->tabs()->indexOf(screen->problemLabel()->parentWidget()));
            screen->closeButton()->click();
        });
        Tfrm_xtcs::open(nullptr);
        QVERIFY2(shown.contains(QStringLiteral("十行")), qPrintable(shown));
        QCOMPARE(tab, QStringLiteral("系统参数"));
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestParametersScreen)
#include "test_parameters_screen.moc"
