// The opening balance lists "初始应收" and "初始应付" with the dialog
// "应收应付登记".
#include "LedgerTestSupport.h"

#include "support/ModalDialog.h"
#include "ui/money/Tfrm_ysyfcs.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ledger_test;

namespace {

// The %1 is filled with a column or an aggregate, and the single parameter is the party's ID. The
// opening row is the one whose djlx and djid are both 0. In that row, zjje holds the entered
// receivable and jsje the entered payable, as the checks below show: entering 300.5 and 20 reads
// back as zjje 300.5 and jsje 20.
const QString kOpening = QStringLiteral("select %1 from zw_zwjl where dwid = ? and djlx = 0 and djid = 0");

// Opens the dialog on the party's row, enters the amounts and confirms;
// whether the dialog closed with OK.
bool enter(Tfrm_ysyfcs& screen, int partyId, double receivable, double payable)
{
    bool accepted = false;
    // The handler is armed before openRow, because openRow brings up the modal dialog and the
    // handler runs while that dialog is showing.
    cs::test::OnModal<OpeningBalanceBox>([&](OpeningBalanceBox* box) {
        box->receivableEdit()->setValue(receivable);
        box->payableEdit()->setValue(payable);
        box->button(QStringLiteral("确定"))->click();
        // This is true only if the click both hid the box and left it with the Accepted result. A
        // refused entry keeps the box visible, so this helper then returns false.
        accepted = !box->isVisible() && box->result() == QDialog::Accepted;
    });
    // The row is found by the party's ID. For a party, openRow opens the dialog; for a group it
    // opens the group's members instead.
    screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("ID"), partyId));
    return accepted;
}

} // namespace

// Each test runs on a freshly opened company logged in as administrator, and the company is closed
// again in cleanup.
class TestOpeningBalances : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        // This drops any export path asker a test may have set, so that it cannot reach the next
        // test.
        SetExportFileAsker(nullptr);
        company_.close();
    }

    // Entering writes the party's opening row; entering again replaces it,
    // and the list shows the party with its amounts.
    void writesAndReplaces()
    {
        const int east = NewParty(Tdm::current(), QStringLiteral("华东"), QStringLiteral("K"), {.number = QStringLiteral("K001")});
        const int shanghai = NewParty(Tdm::current(), QStringLiteral("上海甲"), QStringLiteral("K"),
                                      {.parentCode = PartyCode(Tdm::current(), east), .number = QStringLiteral("K011")});
        const int beijing = NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
        // A supplier, which the customer list must not show.
        NewParty(Tdm::current(), QStringLiteral("广州丙"), QStringLiteral("G"), {.number = QStringLiteral("G001")});

        Tfrm_ysyfcs screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("初始应收"));
        QCOMPARE(Titles(screen.grid()),
                 QStringList({"标志", "登记日期", "摘要", "单位编号", "单据名称", "联系人", "联系电话", "应收金额", "应付金额"}));
        // Only top-level customers are listed: 上海甲 sits under its group, and the supplier is
        // absent.
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList({"华东", "北京乙"}));

        QVERIFY(enter(screen, beijing, 1000, 0));
        QCOMPARE(scalar(kOpening.arg("count(*)"), {beijing}), 1.0);
        QCOMPARE(scalar(kOpening.arg("zjje"), {beijing}), 1000.0);
        // A second entry for the same party replaces the first: the row count stays 1 and both
        // amounts take the new values.
        QVERIFY(enter(screen, beijing, 300.5, 20));
        QCOMPARE(scalar(kOpening.arg("count(*)"), {beijing}), 1.0);
        QCOMPARE(scalar(kOpening.arg("zjje"), {beijing}), 300.5);
        QCOMPARE(scalar(kOpening.arg("jsje"), {beijing}), 20.0);
        // After the dialog the cursor is still on the party, and the grid row already shows the
        // new receivable.
        QCOMPARE(screen.currentPartyId(), beijing);
        QCOMPARE(screen.grid()->dataSet()->fieldValue(QStringLiteral("zjje")).toDouble(), 300.5);

        // A group opens its members; the dialog works there too.
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("ID"), east));
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList{"上海甲"});
        QVERIFY(enter(screen, shanghai, 0, 0));
        // Entering 0 for both amounts still writes the row rather than removing it.
        QCOMPARE(scalar(kOpening.arg("count(*)"), {shanghai}), 1.0); // both 0: the row stays
        // After the dialog the list stays inside the group instead of returning to the top.
        QCOMPARE(screen.currentParent(), PartyCode(Tdm::current(), east));
    }

    void findAndBack()
    {
        NewParty(Tdm::current(), QStringLiteral("广州丙"), QStringLiteral("G"), {.number = QStringLiteral("G001")});
        NewParty(Tdm::current(), QStringLiteral("深圳丁"), QStringLiteral("G"), {.number = QStringLiteral("G002")});
        NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
        Tfrm_ysyfcs1 screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("初始应付"));
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList({"广州丙", "深圳丁"}));
        // The keyword is matched against the party number without regard to case ("g002" finds
        // G002) and against the name. A customer's name finds nothing in this supplier list, and
        // an empty keyword shows every supplier again.
        for (const auto& [keyword, expected] : QVector<std::pair<QString, QStringList>>{
                 {"g002", {"深圳丁"}}, {"广州", {"广州丙"}}, {"北京", {}}, {"", {"广州丙", "深圳丁"}}}) {
            screen.keywordEdit()->setText(keyword);
            screen.button(QStringLiteral("查找"))->click();
            QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), expected);
        }
        screen.keywordEdit()->setText(QStringLiteral("深圳"));
        screen.find();
        screen.show();
        // With a filter in place, a single "返回" both drops the filter and closes the screen.
        screen.button(QStringLiteral("返回"))->click();
        QVERIFY(!screen.isFiltered());
        QVERIFY(!screen.isVisible());
    }

    // An operator who may only look is refused and the dialog stays open.
    void viewOnlyOperatorIsRefused()
    {
        const int beijing = NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
        // This operator is given only the csysyfcx right.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("乙"), QStringLiteral("02"), {QStringLiteral("csysyfcx")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("乙")));
        Tfrm_ysyfcs screen;
        bool stayedOpen = false;
        cs::test::OnModal<OpeningBalanceBox>([&](OpeningBalanceBox* box) {
            box->receivableEdit()->setValue(500);
            // The amount entered is 500; the confirm must be refused with exactly one "无此权限"
            // message under the caption "提示", and no row may be written.
            box->button(QStringLiteral("确定"))->click();
            stayedOpen = box->isVisible();
        });
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("ID"), beijing));
        QVERIFY(stayedOpen);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QCOMPARE(scalar(kOpening.arg("count(*)"), {beijing}), 0.0);
    }

    // A refusal of the core is shown, not swallowed, and the dialog stays open.
    void refusalIsShown()
    {
        const int beijing = NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
        Tfrm_ysyfcs screen;
        bool stayedOpen = false;
        cs::test::OnModal<OpeningBalanceBox>([&](OpeningBalanceBox* box) {
            // The party is deleted while the dialog is open, so the core writer refuses on confirm
            // and its own message is shown unchanged.
            cs::Exec(*company_.dm, QStringLiteral("delete from jc_dwinfo where ID = ?"), {beijing}); // meanwhile, elsewhere
            box->receivableEdit()->setValue(500);
            box->button(QStringLiteral("确定"))->click();
            stayedOpen = box->isVisible();
        });
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("ID"), beijing));
        QVERIFY(stayedOpen);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:单位不存在")});
        QCOMPARE(scalar(kOpening.arg("count(*)"), {beijing}), 0.0);
    }

private:
    cs::test::ScreenCompany company_;
};

// QTEST_MAIN builds the application object and runs every private slot of the class in order.
QTEST_MAIN(TestOpeningBalances)
#include "test_opening_balances.moc"
