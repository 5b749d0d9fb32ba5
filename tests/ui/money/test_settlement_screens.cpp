// The receipt screen typed from the keyboard and posted with F9, the account
// detail showing it with its running balance and opening it for viewing,
// the receipt proposed from a delivery's "收款单", the receipt's type and
// advance mark kept, the column settings of both screens, and the rights
// that guard the money screens on every way to them.
#include "core/money/PartyBalances.h"
#include "core/money/Accounts.h"
#include "core/money/Transfers.h"
#include "core/system/ColumnSettings.h"
#include "support/GridProbe.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/money/AccountScreens.h"
#include "ui/money/MoneyCommands.h"
#include "ui/money/SettlementScreen.h"
#include "ui/money/Tfrm_txgl.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/system/Tfrm_szzd.h"
#include "ui/trade/SalesScreens.h"
#include "ui/widgets/TGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace doc_test;

// Each test starts with the company's master data and two accounts, and the bank account opens at
// 1000 on the first day of 2024. That opening is the first row of the account detail, and the
// receipt raises it to 1300.
class TestSettlementScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // The money commands are registered once for the whole run; RunCommand and BindCommand
        // below rely on them.
        cs::RegisterMoneyCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        // c_ provides the customer, the supplier and the goods (lamp) that the tests post against.
        c_ = MakeCompany();
        bank_ = cs::SaveAccount(Tdm::current(), 0, QStringLiteral("工商银行"));
        cash_ = cs::SaveAccount(Tdm::current(), 0, QStringLiteral("现金"));
        // The bank's opening balance of 1000 is the base for the later checks: 1000 + 300 = 1300.
        cs::SaveOpeningBankBalances(Tdm::current(), {{bank_, 1000}}, QDate(2024, 1, 1));
    }
    void cleanup() { company_.close(); }

    void receiptTypedAndPostedThenSeenInTheAccountDetail()
    {
        Tfrm_skd screen;
        screen.startNew();
        // A new receipt gets a number starting with "SK" and the state "未审".
        QVERIFY(screen.numberEdit()->text().startsWith(QStringLiteral("SK")));
        QCOMPARE(screen.stateLabel()->text(), QStringLiteral("未审"));
        screen.show();
        // The window must be active, because every key from here on goes to the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.partyEdit()->setFocus();
        // Typing the customer's name and pressing Enter selects the party; its balance reads 0.00
        // before the receipt.
        TypeAndEnter(QStringLiteral("乙客户"));
        QCOMPARE(screen.partyId(), c_.customer);
        QCOMPARE(screen.balanceLabel()->text(), QStringLiteral("0.00"));
        // Enter moves focus field by field until it is inside the grid. The limit of ten presses
        // keeps the loop finite if focus never arrives there.
        for (int i = 0; i < 10 && !screen.grid()->isAncestorOf(Focused()); ++i)
            PressEnter();
        QVERIFY(screen.grid()->isAncestorOf(Focused()));
        // The three entries fill the line's cells in column order: the account, then the amount,
        // then the remark.
        TypeAndEnter(QStringLiteral("工商")); // part of one account's name is enough
        TypeAndEnter(QStringLiteral("300"));
        TypeAndEnter(QStringLiteral("首付"));
        QCOMPARE(screen.lines().recordCount(), 2); // Enter after the last cell opened a new line
        QCOMPARE(screen.lines().value(0, QStringLiteral("zk_mc")).toString(), QStringLiteral("工商银行"));

        // Typing raised no message.
        QVERIFY2(company_.messages->infos.isEmpty(), qPrintable(company_.messages->infos.join(QLatin1Char('|'))));
        // F9 saves and posts. QTRY_COMPARE keeps polling, so the message may arrive after the key
        // event has returned.
        QTest::keyClick(Focused(), Qt::Key_F9);
        QTRY_COMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!!")});
        QVERIFY(screen.isVisible()); // a receipt stays on screen
        QCOMPARE(screen.stateLabel()->text(), QStringLiteral("已审"));
        // The customer's balance falls from 0 by the 300 received.
        QCOMPARE(screen.balanceLabel()->text(), QStringLiteral("-300.00"));
        // The account goes from the opening 1000 plus the 300 received to 1300.
        QCOMPARE(cs::AccountBalance(Tdm::current(), bank_), 1300.0);
        const int id = screen.documentId();
        // Screenshots are saved only when CS_SCREENSHOTS names a directory.
        if (const QString shots = qEnvironmentVariable("CS_SCREENSHOTS"); !shots.isEmpty())
            screen.grab().save(shots + QStringLiteral("/receipt.png"));
        screen.close();

        Tfrm_zkyemx detail(bank_);
        if (const QString shots = qEnvironmentVariable("CS_SCREENSHOTS"); !shots.isEmpty()) {
            detail.show();
            detail.grab().save(shots + QStringLiteral("/account_detail.png"));
        }
        cs::DataSet& rows = detail.rows();
        // The account detail has one row for the opening balance and one for the receipt, and each
        // row carries the running balance after it.
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.current(), 1); // the cursor starts on the last row
        QCOMPARE(rows.value(0, QStringLiteral("ye")).toDouble(), 1000.0);
        QCOMPARE(rows.value(1, QStringLiteral("ye")).toDouble(), 1300.0);
        // The number is read from the closed screen, which still holds the receipt it posted.
        QCOMPARE(rows.value(1, QStringLiteral("djbh")).toString(), screen.numberEdit()->text());

        // "调阅单据" opens the receipt the line belongs to, for viewing.
        bool viewed = false;
        cs::test::OnModal<Tfrm_skd>([&](Tfrm_skd* s) {
            viewed = true;
            QCOMPARE(s->documentId(), id);
            // In view mode "保存" is hidden and "保存过账" is disabled, while the line still shows the
            // 300.
            QVERIFY(s->viewMode());
            QVERIFY(!s->button(QStringLiteral("保存"))->isVisible());
            QVERIFY(!s->button(QStringLiteral("保存过账"))->isEnabled());
            QCOMPARE(s->lines().value(0, QStringLiteral("sub_sfje")).toDouble(), 300.0);
        });
        detail.button(QStringLiteral("调阅单据"))->click();
        QVERIFY(viewed);
    }

    void refusalShowsTheMessageAndWritesNothing()
    {
        Tfrm_skd screen;
        screen.startNew();
        // A receipt without lines cannot be saved. The message is shown under "提示", and nothing is
        // written to sfd.
        QVERIFY(!screen.save(true));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("收款明细不能为空!!!")});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QCOMPARE(Count("select count(*) from sfd"), 0);
    }

    void deliveryProposesAReceiptOfItsOpenAmount()
    {
        PostStock(c_, c_.lamp, 10, 5);
        // The delivery of 4 at 25 leaves 4 × 25 = 100 open, which the proposed receipt takes as
        // its single line.
        const int delivery = PostLine(c_, {21, c_.customer, QStringLiteral("XS-1"), c_.lamp, 4, 25});
        Tfrm_xsdgl screen;
        screen.openDocument(delivery);
        bool proposed = false;
        cs::test::OnModal<Tfrm_skd>([&](Tfrm_skd* s) {
            proposed = true;
            QCOMPARE(s->partyId(), c_.customer);
            QCOMPARE(s->lines().recordCount(), 1);
            QCOMPARE(s->lines().value(0, QStringLiteral("sub_sfje")).toDouble(), 100.0);
            // Saving and then closing the modal with Accepted lets Press return.
            QVERIFY(s->save(true));
            s->done(QDialog::Accepted);
        });
        Press(screen, QStringLiteral("收款单"));
        QVERIFY(proposed);
        // The 100 owed less the 100 received leaves the customer at 0.
        QCOMPARE(cs::PartyBalance(Tdm::current(), c_.customer), 0.0);
    }

    // The commands the payment screen shares with every document screen:
    // paging, printing only what is stored, the question before unsaved
    // input is dropped, and unposting.
    void paymentPagesPrintsAndClosesAsEveryDocumentScreen()
    {
        // This helper stores a posted payment to the supplier with one bank line of the given
        // amount and returns its ID.
        const auto stored = [&](double amount) {
            cs::SettlementDraft d;
            d.kind = cs::code(cs::DocType::Payment);
            d.partyId = c_.supplier;
            d.date = QDate(2024, 3, 1);
            d.lines = {{bank_, amount, QString()}};
            return cs::SaveSettlement(Tdm::current(), d, true);
        };
        const int first = stored(10), second = stored(20);
        Tfrm_fkd screen;
        screen.startNew();
        // From a new document, "上一张" goes to the latest stored payment, which is second.
        screen.popupAction(QStringLiteral("上一张"))->trigger();
        QCOMPARE(screen.documentId(), second);
        // The action is found by its exact text, spaces included.
        screen.popupAction(QStringLiteral("首    张"))->trigger();
        QCOMPARE(screen.documentId(), first);
        screen.popupAction(QStringLiteral("上一张"))->trigger(); // nothing before the first
        QCOMPARE(screen.documentId(), first);
        screen.popupAction(QStringLiteral("下一张"))->trigger();
        QCOMPARE(screen.documentId(), second);
        QCOMPARE(screen.lines().value(0, QStringLiteral("sub_sfje")).toDouble(), 20.0);

        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // One keystroke in the remark is enough to leave the document with unsaved input.
        QTest::keyClick(screen.remarkEdit(), Qt::Key_A);
        screen.button(QStringLiteral("打印"))->click(); // the change is not stored yet
        screen.button(QStringLiteral("关闭"))->click(); // and is kept: the question is answered no
        QVERIFY(screen.isVisible());
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请先保存单据!!!")});
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("还没保存，是否关闭")});

        // Unposting acts on the payment on screen, second, only; first stays posted, and the
        // screen hides afterwards.
        screen.unpost();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("取消审核成功!!!"));
        QVERIFY(!cs::IsSettlementPosted(Tdm::current(), second));
        QVERIFY(cs::IsSettlementPosted(Tdm::current(), first));
        QVERIFY(screen.isHidden());
    }

    void receiptTypeAndAdvanceAreKeptWithTheReceipt()
    {
        Tfrm_skd screen;
        screen.startNew();
        QComboBox* type = screen.receiptTypeBox();
        QCheckBox* advance = screen.advanceBox();
        QVERIFY(type && advance);
        QStringList choices;
        for (int i = 0; i < type->count(); ++i)
            choices << type->itemText(i);
        // The type offers an empty choice followed by two named ones. A new receipt starts on the
        // empty one, with the advance mark unchecked.
        QCOMPARE(choices, QStringList({QString(), QStringLiteral("开票收款"), QStringLiteral("未开票收款")}));
        QCOMPARE(type->currentText(), QString());
        QVERIFY(!advance->isChecked());

        screen.proposeFor(c_.customer, 300);
        type->setCurrentIndex(type->findText(QStringLiteral("未开票收款")));
        advance->setChecked(true);
        QVERIFY(screen.save(false));
        const int id = screen.documentId();
        // The type is stored as its text in fklx and the advance mark as 1 in yckf.
        QCOMPARE(Count("select count(*) from sfd where fklx = '未开票收款' and yckf = 1"), 1);

        Tfrm_skd reopened;
        reopened.openDocument(id);
        QCOMPARE(reopened.receiptTypeBox()->currentText(), QStringLiteral("未开票收款"));
        QVERIFY(reopened.advanceBox()->isChecked());
        reopened.setViewMode(true);
        // View mode disables both controls; leaving view mode again allows the edit below.
        QVERIFY(!reopened.receiptTypeBox()->isEnabled() && !reopened.advanceBox()->isEnabled());
        reopened.setViewMode(false);

        // Cleared again and saved: the document keeps the empty type and no mark.
        reopened.receiptTypeBox()->setCurrentIndex(0);
        reopened.advanceBox()->setChecked(false);
        QVERIFY(reopened.save(false));
        // coalesce lets a stored NULL type pass as well as an empty one.
        QCOMPARE(Count("select count(*) from sfd where ID = ? and coalesce(fklx, '') = '' and yckf = 0", {id}), 1);

        // A fresh receipt on a screen that showed a typed one starts without them.
        screen.openDocument(id);
        type->setCurrentIndex(type->findText(QStringLiteral("开票收款")));
        advance->setChecked(true);
        // startNew resets both controls even after they were set on a reopened receipt.
        screen.startNew();
        QCOMPARE(type->currentText(), QString());
        QVERIFY(!advance->isChecked());

        Tfrm_fkd payment;
        // The payment screen has neither control, so both getters return null.
        QVERIFY(!payment.receiptTypeBox() && !payment.advanceBox());
    }

    void columnSettingsFollowTheOperator()
    {
        const QString admin = QStringLiteral("管理员");
        // These stored settings for 管理员 are read when a frm_skd screen is built: the account
        // column is renamed to "收款账户", and sub_bz gets a width and a position.
        cs::WriteColumnSettings(Tdm::current(), admin, QStringLiteral("frm_skd"),
                                {{.field = QStringLiteral("zk_mc"), .caption = QStringLiteral("收款账户"), .width = 200},
                                 {.field = QStringLiteral("sub_bz"), .caption = QStringLiteral("摘要"), .width = 90, .position = 1}});
        int id = 0;
        {
            Tfrm_skd screen;
            screen.startNew();
            // The titles come in logical column order, with the stored captions.
            QCOMPARE(cs::test::Titles(screen.grid()),
                     QStringList({QStringLiteral("ID"), QStringLiteral("收款账户"), QStringLiteral("收款金额"), QStringLiteral("摘要")}));

            // "字段设置": the dialog's edits show as soon as it closes.
            QAction* settings = screen.popupAction(QStringLiteral("字段设置"));
            QVERIFY(settings);
            cs::test::OnModal<Tfrm_szzd>([](Tfrm_szzd* dialog) {
                // The dialog lists one row per field, keyed by BEN. Column 0 of the sub_bz row
                // holds its caption, which is changed to "说明" here.
                const int row = dialog->grid()->dataSet()->locate(QStringLiteral("BEN"), QStringLiteral("sub_bz"));
                QVERIFY(row >= 0);
                cs::DataSetModel* m = dialog->grid()->model();
                QVERIFY(m->setData(m->index(row, 0), QStringLiteral("说明")));
                dialog->saveButton()->click();
            });
            settings->trigger();
            QCOMPARE(cs::test::Titles(screen.grid()).value(3), QStringLiteral("说明"));

            // Columns the user moved stay where he put them through view mode, and
            // the account column is still the one that takes account names.
            QHeaderView* header = screen.grid()->view()->horizontalHeader();
            // Only the header's visual order changes, with logical column 3 (sub_bz) moved to
            // visual place 1. The model's column order stays the same, which is why column 1 is
            // still zk_mc below.
            header->moveSection(header->visualIndex(3), 1);
            header->resizeSection(3, 222);
            screen.proposeFor(c_.customer, 50);
            QVERIFY(screen.save(false));
            id = screen.documentId();
            screen.setViewMode(true);
            // A round trip through view mode must not rebuild the header and lose the move.
            screen.setViewMode(false);
            QCOMPARE(header->logicalIndex(1), 3);
            QCOMPARE(screen.grid()->model()->columns().value(1).field, QStringLiteral("zk_mc"));
            QCOMPARE(screen.lines().value(0, QStringLiteral("zk_mc")).toString(), QStringLiteral("工商银行"));
            // Closing the screen stores the header's widths. The next lines read the saved width
            // of 222 and count one stored row per column, 4 in all.
            screen.button(QStringLiteral("关闭"))->click();
        }
        // Count returns the first value of the query, here the stored width rather than a count.
        QCOMPARE(Count("select cd from JC_FIELDSMC where fname = 'frm_skd' and czy = ? and BEN = 'sub_bz'", {admin}), 222);
        QCOMPARE(Count("select count(*) from JC_FIELDSMC where fname = 'frm_skd' and czy = ?", {admin}), 4);

        Tfrm_skd again;
        again.openDocument(id);
        QHeaderView* header = again.grid()->view()->horizontalHeader();
        // A new screen restores the moved order, the width and the caption from the stored
        // settings.
        QCOMPARE(header->logicalIndex(1), 3);
        QCOMPARE(header->sectionSize(3), 222);
        QCOMPARE(cs::test::Titles(again.grid()).value(3), QStringLiteral("说明"));

        // The payment screen keeps its own.
        cs::WriteColumnSettings(Tdm::current(), admin, QStringLiteral("frm_fkd"),
                                {{.field = QStringLiteral("sub_sfje"), .caption = QStringLiteral("支付金额"), .width = 100}});
        // The payment screen reads only the frm_fkd settings, so the receipt's settings above do
        // not reach it.
        Tfrm_fkd payment;
        QCOMPARE(cs::test::Titles(payment.grid()).value(2), QStringLiteral("支付金额"));
        QVERIFY(payment.popupAction(QStringLiteral("字段设置")));
    }

    // A clerk without money rights is refused the receipt, payment and
    // transfer screens on every way to them: the menu (its entries greyed),
    // the document dispatcher and another screen's button such as the
    // delivery's "收款单". Each refusal names the missing right and opens
    // nothing.
    void aClerkWithoutMoneyRightsOpensNoMoneyScreen()
    {
        PostStock(c_, c_.lamp, 10, 5);
        const int delivery = PostLine(c_, {21, c_.customer, QStringLiteral("XS-1"), c_.lamp, 4, 25});
        // These are a stored payment (kind 32) and a transfer, both saved without posting, for the
        // dispatcher checks below.
        const int payment = cs::SaveSettlement(Tdm::current(), {.kind = 32, .partyId = c_.supplier, .date = QDate::currentDate(),
                                                                .lines = {{bank_, 10, {}}}},
                                               false);
        const int transfer = cs::SaveTransfer(Tdm::current(), {.date = QDate::currentDate(), .amount = 5, .fromAccount = bank_, .toAccount = cash_},
                                              false);
        // The demo's clerk: deliveries, no money.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("王小明"), QStringLiteral("05"), {QStringLiteral("xsdck"), QStringLiteral("xsdxg")});
        // From here on, every check runs as this clerk.
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("王小明")));
        int opened = 0;
        // The watcher counts any dialog that appears; opened must still be 0 at the end.
        const auto watch = [&] {
            cs::test::OnModal<QDialog>([&](QDialog*) { ++opened; }, 20);
        };

        const QStringList commands = {QStringLiteral("销售收款单"), QStringLiteral("采购付款单"), QStringLiteral("提现或转账")};
        const QStringList refusals = {QStringLiteral("无此权限：收款单查看"), QStringLiteral("无此权限：付款单查看"),
                                      QStringLiteral("无此权限：提现或转账查看")};
        // For each command, a menu entry bound to it is disabled, and running it returns false
        // with a single message that names the missing view right.
        for (int i = 0; i < commands.size(); ++i) {
            QAction entry(commands[i]);
            cs::BindCommand(&entry, commands[i]);
            QVERIFY2(!entry.isEnabled(), qPrintable(commands[i]));
            company_.messages->infos.clear();
            watch();
            QVERIFY(!cs::RunCommand(commands[i], nullptr));
            QCOMPARE(company_.messages->infos, QStringList{refusals[i]});
        }
        // Document type codes paired with the refusal that the document dispatcher must give for
        // each.
        const struct {
            int type, id;
            QString refusal;
        } documents[] = {
            {32, payment, refusals[1]},
            {33, transfer, refusals[2]},
            {91, transfer, refusals[2]}, // the paying side's row in the account ledger
        };
        for (const auto& d : documents) {
            company_.messages->infos.clear();
            watch();
            QVERIFY(!cs::OpenDocument(d.type, d.id, cs::kViewMode));
            QCOMPARE(company_.messages->infos, QStringList{d.refusal});
        }

        // The delivery's "收款单" asks for the right before anything else.
        Tfrm_xsdgl screen;
        screen.openDocument(delivery);
        company_.messages->infos.clear();
        watch();
        Press(screen, QStringLiteral("收款单"));
        QCOMPARE(company_.messages->infos, QStringList{refusals[0]});
        // The wait lets the last watcher expire before the count is read.
        QTest::qWait(300); // the watcher gives up on its own
        QCOMPARE(opened, 0);
        // The one row in sfd is the payment stored above, so the refused "收款单" wrote no receipt.
        QCOMPARE(Count("select count(*) from sfd"), 1);
    }

    // A clerk who may open a money screen but not change it is refused at saving.
    void aClerkWhoMayOnlyLookIsRefusedAtSaving()
    {
        // The rights fkdcx and txzzcx let the clerk open the payment and transfer screens but not
        // save them.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("王小明"), QStringLiteral("05"), {QStringLiteral("fkdcx"), QStringLiteral("txzzcx")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("王小明")));
        bool paymentShown = false;
        cs::test::OnModal<Tfrm_fkd>([&](Tfrm_fkd* s) {
            paymentShown = true;
            QCOMPARE(s->partyId(), c_.supplier);
            QVERIFY(!s->save(true));
            // A yes is queued for the close question, so the unsaved dialog can close and the call
            // returns.
            company_.messages->answers = {true}; // "还没保存，是否关闭"
        });
        // This opens a payment proposal of 80 to the supplier as a modal screen.
        cs::OpenSettlementFor(cs::code(cs::DocType::Payment), c_.supplier, 80, nullptr);
        QVERIFY(paymentShown);
        bool transferShown = false;
        cs::test::OnModal<Tfrm_txgl>([&](Tfrm_txgl* t) {
            transferShown = true;
            t->fromBox()->setCurrentIndex(1);
            t->toBox()->setCurrentIndex(2);
            t->amountEdit()->setText(QStringLiteral("5"));
            QVERIFY(!t->save(true));
        });
        // The command itself succeeds because the screen opens; only the save inside it is
        // refused.
        QVERIFY(cs::RunCommand(QStringLiteral("提现或转账"), nullptr));
        QVERIFY(transferShown);
        // The two refusals are reported in order, each naming the change right that is missing.
        QCOMPARE(company_.messages->infos, (QStringList{QStringLiteral("无此权限：付款单修改"), QStringLiteral("无此权限：提现或转账修改")}));
        // Neither a payment nor a transfer was written.
        QCOMPARE(Count("select count(*) from sfd") + Count("select count(*) from ql_txzz"), 0);
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
    int bank_ = 0, cash_ = 0;
};

QTEST_MAIN(TestSettlementScreens)
#include "test_settlement_screens.moc"
