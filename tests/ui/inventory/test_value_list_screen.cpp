// The value list screen "基本资料" with its card, and its use as the picker of
// one list (PickListValue), on a fresh SQLite company.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/ValueListCommands.h"
#include "support/CompanyDb.h"
#include "support/GridProbe.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/inventory/PickListValue.h"
#include "ui/inventory/Tfrm_jbzl.h"
#include "ui/inventory/Tfrm_jbzldj.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/TGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// The info message a successful save shows, shared by several checks.
const QString kSaved = QStringLiteral("保存成功");

// Saves a value into a list and returns the int that treeAddAndEdit later uses as the row's ID.
int addValue(const QString& list, const QString& value) { return cs::SaveValueListEntry(Tdm::current(), {0, list, value}); }

// findItems without Qt::MatchRecursive searches only top-level items, so the caption must name a
// list node. The click goes to the viewport, which receives the tree's mouse events, at the centre
// of the item's rectangle.
void clickNode(QTreeWidget* tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly);
    // QVERIFY inside a void helper returns only from the helper. The failure is still recorded,
    // but the calling test goes on.
    QVERIFY(found.size() == 1);
    const QRect r = tree->visualItemRect(found[0]);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Each case opens a company with Login::Nobody and closes it afterwards. Values are added through
// cs::SaveValueListEntry before a screen is built, so the screen loads them.
class TestValueListScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    void init() { company_.open(cs::test::ScreenCompany::Login::Nobody); }

    void cleanup() { company_.close(); }

    // The tree switches lists; new values go to the list shown, edits stay on their row.
    void treeAddAndEdit()
    {
        // Values go into lists both inside and outside the tree. The tree offers four lists
        // without 规格, yet the grid first shows 规格's single value 10kg.
        addValue(QStringLiteral("规格"), QStringLiteral("10kg"));
        addValue(QStringLiteral("区域"), QStringLiteral("华东"));
        const int north = addValue(QStringLiteral("区域"), QStringLiteral("华北"));
        addValue(QStringLiteral("区域"), QStringLiteral("西南"));
        addValue(QStringLiteral("计量单位"), QStringLiteral("箱"));
        Tfrm_jbzl screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.windowTitle(), QStringLiteral("基本资料"));
        // The 选中 button is absent when the screen is opened directly rather than as a picker.
        QVERIFY(!screen.button(QStringLiteral("选中")));
        QStringList lists;
        for (int i = 0; i < screen.tree()->topLevelItemCount(); ++i)
            lists << cs::TreeNodeCaption(screen.tree()->topLevelItem(i));
        QCOMPARE(lists, QStringList({"计量单位", "区域", "采购员", "物料类别"}));
        QCOMPARE(screen.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("摘要"));
        QCOMPARE(screen.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("类型"));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), 0), QStringList{QStringLiteral("10kg")});

        // Clicking 区域 switches the grid to that list's three values, in the order they were added.
        clickNode(screen.tree(), QStringLiteral("区域"));
        QCOMPARE(screen.currentList(), QStringLiteral("区域"));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), 0), QStringList({"华东", "华北", "西南"}));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), 1), QStringList({"区域", "区域", "区域"}));

        QString presetList;
        // The handler must be installed before 新增 is clicked, since the card is shown modally from
        // inside that click. presetList shows that the card starts on the list currently shown.
        cs::test::OnModal<Tfrm_jbzldj>([&](Tfrm_jbzldj* card) {
            presetList = card->listEdit()->text();
            card->valueEdit()->setText(QStringLiteral("华南"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();
        QCOMPARE(presetList, QStringLiteral("区域"));
        QCOMPARE(company_.messages->infos, QStringList{kSaved});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '区域' and SVALUE = '华南'")), 1);
        // The new value is appended as row 3, after the three existing values, and becomes the
        // current row.
        QCOMPARE(screen.grid()->view()->currentIndex().row(), 3);

        // 华北 sits at row 1. After the edit it is renamed in place, so row 1 stays current and the
        // order of the other values does not change.
        cs::test::SelectRow(screen.grid(), QStringLiteral("ID"), north);
        QString shown;
        cs::test::OnModal<Tfrm_jbzldj>([&](Tfrm_jbzldj* card) {
            shown = card->valueEdit()->text();
            card->valueEdit()->setText(QStringLiteral("东北"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("编辑.&E"))->click();
        QCOMPARE(shown, QStringLiteral("华北"));
        QCOMPARE(
            cs::test::Count(QStringLiteral("select count(*) from JC_QTLX where ID = ? and ZDLX = '区域' and SVALUE = '东北'"), {north}), 1);
        QCOMPARE(screen.grid()->view()->currentIndex().row(), 1);
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), 0), QStringList({"华东", "东北", "西南", "华南"}));

        clickNode(screen.tree(), QStringLiteral("计量单位"));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), 0), QStringList{QStringLiteral("箱")});
    }

    // Three ways to close the picker: 选中 and a double click both return 李四, while 退出 returns an
    // empty string.
    void pickerReturnsTheChosenValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("选中") << QStringLiteral("选中") << QStringLiteral("李四");
        QTest::newRow("double click") << QStringLiteral("double click") << QStringLiteral("李四");
        QTest::newRow("退出") << QStringLiteral("退出.&Q") << QString();
    }
    // PickListValue shows the screen as a modal picker for one list. The tree is hidden there, and
    // 区域's value is not offered.
    void pickerReturnsTheChosenValue()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        addValue(QStringLiteral("采购员"), QStringLiteral("张三"));
        addValue(QStringLiteral("采购员"), QStringLiteral("李四"));
        addValue(QStringLiteral("区域"), QStringLiteral("华东"));

        QStringList offered;
        // Starts true, so the final check fails if the handler never runs.
        bool treeShown = true;
        cs::test::OnModal<Tfrm_jbzl>([&](Tfrm_jbzl* picker) {
            treeShown = picker->tree()->isVisible();
            offered = cs::test::ColumnTexts(picker->grid(), 0);
            QTableView* view = picker->grid()->view();
            cs::test::SelectRow(picker->grid(), QStringLiteral("SVALUE"), QStringLiteral("李四"));
            // A double click on the selected row must choose it just as 选中 does.
            if (how == QLatin1String("double click"))
                cs::test::DoubleClickCurrentRow(view);
            else
                picker->button(how)->click();
        });
        QCOMPARE(PickListValue(QStringLiteral("采购员"), nullptr), expected);
        QVERIFY(!treeShown);
        QCOMPARE(offered, QStringList({"张三", "李四"}));
    }

    // Values of "收付账户" carry their money account: adding one in the picker
    // creates it, deleting the value deletes it.
    void accountListKeepsTheAccount()
    {
        // The card handler is installed inside the picker handler, so it catches the card that 新增
        // opens from within the picker. 选中 then returns the new value.
        cs::test::OnModal<Tfrm_jbzl>([&](Tfrm_jbzl* picker) {
            cs::test::OnModal<Tfrm_jbzldj>([](Tfrm_jbzldj* card) {
                card->valueEdit()->setText(QStringLiteral("现金"));
                card->saveButton()->click();
            });
            picker->button(QStringLiteral("新增.&A"))->click();
            picker->button(QStringLiteral("选中"))->click();
        });
        QCOMPARE(PickListValue(QStringLiteral("收付账户"), nullptr), QStringLiteral("现金"));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '收付账户' and SVALUE = '现金'")), 1);
        // Saving 现金 in 收付账户 also creates a jc_zkinfo row with zk_lx 'Y'.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_zkinfo where zk_mc = '现金' and zk_lx = 'Y'")), 1);

        company_.messages->answers = {true};
        // Built with the list name, the screen opens on 收付账户, whose only value 现金 is the current
        // row for 删除.
        Tfrm_jbzl screen(QStringLiteral("收付账户"));
        screen.button(QStringLiteral("删除"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("删除当前记录吗")});
        // kSaved is still recorded from the earlier save, because the messages were not cleared.
        QCOMPARE(company_.messages->infos, QStringList({kSaved, QStringLiteral("删除成功")}));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTLX")), 0);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_zkinfo where zk_mc = '现金'")), 0);
        QCOMPARE(screen.grid()->model()->rowCount(), 0);
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestValueListScreen)
#include "test_value_list_screen.moc"
