/*
 * Connects the receipt, payment and transfer screens, the account screens and the
 * pending-documents screen to the command table and the document dispatcher, and lets stock
 * document screens start a settlement. Every receipt, payment and transfer screen is built through
 * settlementScreen or transferScreen, which check the operator's command right before anything is
 * constructed. New receipts and payments go back to the caller as tab widgets. Transfers and the
 * account screens run modally and return nullptr. Stored documents opened by the dispatcher run
 * modally and report whether they were accepted.
 */
#include "ui/money/MoneyCommands.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/money/Settlements.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/base/NumberText.h"
#include "ui/document/DocumentScreen.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/money/AccountScreens.h"
#include "ui/money/SettlementScreen.h"
#include "ui/money/Tfrm_djcgxx.h"
#include "ui/money/Tfrm_txgl.h"

#include <memory>

namespace cs {
namespace {

// The command whose right opens the screen of a money document kind.
QString openCommand(int kind)
{
    // Receipts and payments each have their own command; every other kind, transfers and both
    // their ledger sides included, falls to the transfer command's right.
    if (kind == code(DocType::Receipt))
        return QStringLiteral("销售收款单");
    if (kind == code(DocType::Payment))
        return QStringLiteral("采购付款单");
    return QStringLiteral("提现或转账");
}

// Every way to a money screen comes through these two: the menu and the
// navigation page, the document dispatcher and other screens' buttons. So
// none opens it for an operator without the right, whatever the way.
std::unique_ptr<SettlementScreen> settlementScreen(int kind, QWidget* parent)
{
    // Checked before construction, so a refused right means no screen is built.
    RequireCommandRight(openCommand(kind));
    if (kind == code(DocType::Receipt))
        return std::make_unique<Tfrm_skd>(parent);
    // Any kind other than Receipt builds the payment screen.
    return std::make_unique<Tfrm_fkd>(parent);
}

// A new receipt or payment in a tab.
QWidget* newSettlement(int kind)
{
    std::unique_ptr<SettlementScreen> screen = settlementScreen(kind, nullptr);
    screen->startNew();
    // Parentless, since the widget is handed back to the command table; release passes ownership
    // to the caller.
    return screen.release();
}

// Opens stored document id modally for the dispatcher, read-only when view is set; true only when
// the screen was accepted.
bool openSettlement(int kind, int id, bool view)
{
    std::unique_ptr<SettlementScreen> screen = settlementScreen(kind, nullptr);
    screen->openDocument(id);
    screen->setViewMode(view);
    return screen->exec() == QDialog::Accepted;
}

std::unique_ptr<Tfrm_txgl> transferScreen(QWidget* parent)
{
    RequireCommandRight(openCommand(code(DocType::Transfer)));
    return std::make_unique<Tfrm_txgl>(parent);
}

bool openTransfer(int id, bool view)
{
    const std::unique_ptr<Tfrm_txgl> screen = transferScreen(nullptr);
    screen->openDocument(id);
    screen->setViewMode(view);
    return screen->exec() == QDialog::Accepted;
}

// The current operator's level for the right code, 0 when no operator is signed in, which fails
// every test of 2 or more below.
int accessLevel(const char* code)
{
    const Tkh_yhyinfo* op = CurrentOperator();
    return op ? op->level(QString::fromLatin1(code)) : 0;
}

} // namespace

void OpenSettlementFor(int kind, int partyId, double amount, QWidget* parent)
{
    std::unique_ptr<SettlementScreen> screen;
    // The right check, construction, startNew and the proposal share one runCommand, so a failure
    // in any of them returns before the modal loop; startNew must come first, since it resets the
    // lines that proposeFor appends to.
    if (!runCommand([&] {
            screen = settlementScreen(kind, parent);
            screen->startNew();
            screen->proposeFor(partyId, amount);
        }))
        return;
    screen->exec();
}

void SettleDocument(DocumentScreen& screen, int kind)
{
    // The right first: a clerk who may not settle is not asked for a party.
    if (!runCommand([kind] { RequireCommandRight(openCommand(kind)); }))
        return;
    // No party chosen yet, so there is nothing to settle against.
    if (screen.party().id <= 0) {
        messages().info(QStringLiteral("请选择好单位资料"), QStringLiteral("提示"));
        return;
    }
    const DocumentDraft& d = screen.draft();
    double amount = 0;
    // A stored, unchanged document takes its open amount from the database; otherwise it is worked
    // out from the draft on screen.
    if (d.header.id > 0 && !d.modified()) {
        if (!runCommand([&] { amount = DocumentOpenAmount(Tdm::current(), d.header.id); }))
            return;
    } else {
        for (const DraftRow& row : d.rows())
            amount += row.line.amount;
        // Example: lines of 100 and 50.5, discount 10 and 20 paid at once give 120.5, rounded to
        // four places.
        amount = RoundHalfAway(amount - d.header.discount - d.header.paidNow, 4);
    }
    OpenSettlementFor(kind, screen.party().id, amount, &screen);
}

void RegisterMoneyCommands()
{
    // Both go through newSettlement and return its widget; the parent passed in is unused.
    RegisterCommand(QStringLiteral("销售收款单"), [](QWidget*) { return newSettlement(code(DocType::Receipt)); });
    RegisterCommand(QStringLiteral("采购付款单"), [](QWidget*) { return newSettlement(code(DocType::Payment)); });
    // Transfers run modally with the caller as parent and return nullptr rather than a widget.
    RegisterCommand(QStringLiteral("提现或转账"), [](QWidget* parent) -> QWidget* {
        const std::unique_ptr<Tfrm_txgl> screen = transferScreen(parent);
        screen->startNew();
        screen->exec();
        return nullptr;
    });
    RegisterCommand(QStringLiteral("银行资料"), [](QWidget* parent) -> QWidget* {
        // An operator level of 2 or more passes true to the screen.
        Tfrm_zkinfo screen(accessLevel("yhzlck") >= 2, parent);
        screen.exec();
        return nullptr;
    });
    RegisterCommand(QStringLiteral("银行现金账款"), [](QWidget* parent) -> QWidget* {
        Tfrm_zkye screen(parent);
        screen.exec();
        return nullptr;
    });
    // The navigation page gets the same account screen as a parentless widget rather than a modal
    // dialog.
    RegisterCommand(QStringLiteral("导航:银行现金记账表"), [](QWidget*) -> QWidget* { return new Tfrm_zkye; });
    RegisterCommand(QStringLiteral("初始银行"), [](QWidget* parent) -> QWidget* {
        Tfrm_yhcs screen(accessLevel("csxjzcx") >= 2, parent);
        screen.exec();
        return nullptr;
    });
    // The draft command and the navigation entry open the same pending-documents screen.
    RegisterCommand(QStringLiteral("业务草稿"), [](QWidget*) -> QWidget* { return new Tfrm_djcgxx; });
    RegisterCommand(QStringLiteral("导航:待审单据"), [](QWidget*) -> QWidget* { return new Tfrm_djcgxx; });

    for (const DocType kind : {DocType::Receipt, DocType::Payment})
        RegisterDocumentScreen(code(kind), [kind](int id, bool view) { return openSettlement(code(kind), id, view); });
    for (const DocType kind : {DocType::Transfer, DocType::TransferOut, DocType::TransferIn})
        RegisterDocumentScreen(code(kind), openTransfer);
}

} // namespace cs
