/*
 * Registers the receivable, payable, statement and opening-balance screens as commands. The modal
 * entries build a screen on the stack, run it and return nullptr. The 导航 and statement entries
 * instead return a newly created screen: the 导航 ones without a parent, the statements with the
 * given parent.
 */
#include "ui/money/LedgerCommands.h"

#include "ui/frame/Commands.h"
#include "ui/money/StatementScreen.h"
#include "ui/money/Tfrm_ysyfcs.h"
#include "ui/money/Tfrm_yszk.h"

namespace cs {
namespace {

// Screen must be constructible from a parent widget. It lives only for the exec call.
template <class Screen> QWidget* runModal(QWidget* parent)
{
    Screen screen(parent);
    screen.exec();
    return nullptr;
}

} // namespace

void RegisterMoneyLedgerCommands()
{
    // The sales-document total runs Tfrm_yszk modally with "K". The two 导航 entries create it with
    // "K" or "G" and no parent.
    RegisterCommand(QStringLiteral("应收账款总账(销售单)"), [](QWidget* parent) -> QWidget* {
        Tfrm_yszk screen(QStringLiteral("K"), parent);
        screen.exec();
        return nullptr;
    });
    RegisterCommand(QStringLiteral("导航:应收账款汇总表"), [](QWidget*) -> QWidget* { return new Tfrm_yszk(QStringLiteral("K")); });
    RegisterCommand(QStringLiteral("导航:应付账款汇总表"), [](QWidget*) -> QWidget* { return new Tfrm_yszk(QStringLiteral("G")); });
    RegisterCommand(QStringLiteral("应收账款总账(发票)"), runModal<Tfrm_fpyszk>);
    // The navigation's "往来账款对账单" links run these two commands.
    RegisterCommand(QStringLiteral("销售对账单"), [](QWidget* parent) -> QWidget* { return new Tfrm_wldzd(parent); });
    RegisterCommand(QStringLiteral("采购对账单"), [](QWidget* parent) -> QWidget* { return new Tfrm_cgdzd(parent); });
    RegisterCommand(QStringLiteral("初始应收"), runModal<Tfrm_ysyfcs>);
    RegisterCommand(QStringLiteral("初始应付"), runModal<Tfrm_ysyfcs1>);
}

} // namespace cs
