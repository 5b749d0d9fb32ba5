/*
 * Base dialog of the hosted price screens. keepLayoutOf applies the operator's column settings to
 * one grid. done saves them only on its first call (closed_), then closes as a dialog or hands the
 * page back.
 */
#include "ui/trade/HostedPriceScreen.h"

#include "core/system/Session.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/TabHost.h"

HostedPriceScreen::HostedPriceScreen(const QString& settingsName, QWidget* parent) : QDialog(parent), settingsName_(settingsName) {}

void HostedPriceScreen::keepLayoutOf(TGrid* grid)
{
    kept_ = grid;
    ApplyColumnSettings(settingsName_, cs::CurrentSession().operatorName, grid);
}

void HostedPriceScreen::done(int result)
{
    if (closed_)
        return;
    closed_ = true;
    if (kept_)
        SaveColumnSettings(settingsName_, kept_);
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}
