// The party pick dialog "单位登记" and RegisterParty, on a fresh SQLite company.
#include "PartyTestSupport.h"

#include "support/ModalDialog.h"
#include "ui/parties/RegisterParty.h"
#include "ui/parties/Tfrm_dwdj.h"
#include "ui/parties/Tfrm_dwgl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace party_test;

namespace {

// Besides the tree: a supplier offered in both lists, a stopped customer and
// a customer whose contact and mnemonic differ from its name.
struct PickTree : Tree {
    int both, stopped, contactOnly;
};
PickTree makePickTree()
{
    PickTree t;
    // Fills the Tree part of the derived struct with makeTree's parties. The three extra ids are
    // set below.
    static_cast<Tree&>(t) = makeTree();
    // A supplier flagged for both lists, so the customer list also offers it.
    t.both = NewParty(Tdm::current(), QStringLiteral("两用公司"), QStringLiteral("G"), {.inBothLists = true});
    // A stopped customer, which neither list offers.
    t.stopped = NewParty(Tdm::current(), QStringLiteral("停用客户"), QStringLiteral("K"), {.stopped = true});
    // The name does not contain 北京, but the contact 赵北京 does, so a search for 北京 finds it through
    // the contact.
    t.contactOnly = NewParty(Tdm::current(), QStringLiteral("天津戊"), QStringLiteral("K"), {.contact = QStringLiteral("赵北京")});
    return t;
}

} // namespace

class TestPartyPick : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup() { company_.close(); }

    void offersLeavesOfTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        // Listed in code order; categories and stopped parties never.
        QTest::newRow("customers") << QStringLiteral("K") << QString() << QStringList{"上海甲", "北京丙", "两用公司", "天津戊"};
        // Suppliers: 上海乙 sits under the customer category 华东客户 but is of kind G, so it is listed.
        // 两用公司 is listed in both this row and the customers row.
        QTest::newRow("suppliers") << QStringLiteral("G") << QString() << QStringList{"上海乙", "广州丁", "两用公司"};
        // The surrounding spaces are trimmed. 北京丙 matches by name and 天津戊 by its contact 赵北京.
        QTest::newRow("by name or contact") << QStringLiteral("K") << QStringLiteral(" 北京 ") << QStringList{"北京丙", "天津戊"};
        // The mnemonic is searched regardless of case, and shj matches 上海甲 alone.
        QTest::newRow("by mnemonic in lower case") << QStringLiteral("K") << QStringLiteral("shj") << QStringList{"上海甲"};
        // Both parties matching 北京 are customers, so the supplier list comes back empty.
        QTest::newRow("nothing matches") << QStringLiteral("G") << QStringLiteral("北京") << QStringList{};
    }
    void offersLeavesOfTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        // The ids are not needed here, only the rows in the database.
        makePickTree();
        Tfrm_dwdj dialog(kind);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("单位登记"));
        QCOMPARE(Titles(dialog.grid()), QStringList({"标志", "单位编号", "单位名称", "联系人", "联系电话", "单位属性"}));
        dialog.findEdit()->setText(text);
        // Enter in the find edit runs the search. The check below shows it does not choose a party
        // or close the dialog.
        QTest::keyClick(dialog.findEdit(), Qt::Key_Return);
        QCOMPARE(column(dialog.grid()), listed);
        QVERIFY(dialog.isHidden()); // Enter in the text does not choose
    }

    void chooseRefusals_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << true << QStringLiteral("没有可选择的单位");
        QTest::newRow("became a category") << false << QStringLiteral("分类不能选择，请选择其下级单位");
    }
    void chooseRefusals()
    {
        QFETCH(bool, emptyList);
        QFETCH(QString, message);
        const PickTree t = makePickTree();
        Tfrm_dwdj dialog(QStringLiteral("K"));
        dialog.show();
        if (emptyList) {
            // A text no party matches empties the list before choose is called.
            dialog.findEdit()->setText(QStringLiteral("没有这个单位"));
            dialog.findButton()->click();
        } else {
            // 北京丙 is listed and selected as a leaf. The party registered under it afterwards turns
            // it into a category in the database while the dialog still shows the old row, so
            // choose has to look at the party's current state to refuse it.
            selectRow(dialog.grid(), QStringLiteral("ID"), t.beijing);
            // Another client registers a party under the listed one.
            NewParty(Tdm::current(), QStringLiteral("北京分店"), QStringLiteral("K"), {.parentCode = PartyCode(Tdm::current(), t.beijing)});
        }
        // Both refusals return false, show one info and keep the dialog open.
        QVERIFY(!dialog.choose());
        QCOMPARE(company_.messages->infos, QStringList{message});
        QVERIFY(dialog.isVisible());
    }

    void registerPartyReturnsTheChosenId_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("选择") << QStringLiteral("button");
        QTest::newRow("double click") << QStringLiteral("double click");
        QTest::newRow("Enter in the list") << QStringLiteral("enter");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
    }
    void registerPartyReturnsTheChosenId()
    {
        QFETCH(QString, how);
        const PickTree t = makePickTree();
        QString kind;
        // Runs when RegisterParty opens the dialog modally. It records the kind the dialog was
        // given, then selects 两用公司 and chooses it in the way the row names. The cancel row chooses
        // nothing.
        cs::test::OnModal<Tfrm_dwdj>([&](Tfrm_dwdj* dialog) {
            kind = dialog->kind();
            const int row = selectRow(dialog->grid(), QStringLiteral("ID"), t.both);
            if (how == QLatin1String("button"))
                dialog->chooseButton()->click();
            else if (how == QLatin1String("double click"))
                doubleClickRow(dialog->grid(), row);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(dialog->grid()->view(), Qt::Key_Return);
        });
        const int id = RegisterParty(QStringLiteral("G"));
        QCOMPARE(kind, QStringLiteral("G"));
        // A chosen party comes back as its id. Without a choice the result is 0.
        QCOMPARE(id, how == QLatin1String("cancel") ? 0 : t.both);
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void managementNeedsTheViewRight()
    {
        makePickTree();
        // An operator created without rights, logged in so that the rights checks apply to them.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("开单员"), QStringLiteral("01"));
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("开单员")));
        Tfrm_dwdj dialog(QStringLiteral("K"));
        // Watches for the management screen being shown, so the test can prove the refusal opened
        // nothing.
        ShowWatch<Tfrm_dwgl> watch;
        dialog.managementButton()->click();
        QVERIFY(!watch.opened);
        QCOMPARE(company_.messages->infos, QStringList{"无此权限"});
    }

    void managementPicksAPartyForTheList()
    {
        const PickTree t = makePickTree();
        Tfrm_dwdj dialog(QStringLiteral("K"));
        dialog.show();
        QString kind;
        // The management screen as a picker: "选择" closes it on the current party.
        cs::test::OnModal<Tfrm_dwgl>([&](Tfrm_dwgl* screen) {
            // The management screen receives the dialog's kind K.
            kind = screen->kind();
            selectRow(screen->grid(), QStringLiteral("ID"), t.contactOnly);
            screen->button(QStringLiteral("选择"))->click();
        });
        dialog.managementButton()->click();
        QCOMPARE(kind, QStringLiteral("K"));
        // The party picked on the management screen becomes the dialog's current party, and the
        // dialog stays open for the final choice.
        QCOMPARE(dialog.currentPartyId(), t.contactOnly);
        QVERIFY(dialog.isVisible());
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestPartyPick)
#include "test_party_pick.moc"
