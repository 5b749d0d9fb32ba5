/*
 * Builds the setup of the generic restriction grid picker for parties. It has four columns, with
 * dw_lx shown as 客户 or 供应商, and rows read from the top-level parties of Tdm::current(). Each
 * selected row becomes a RestrictionChoice of its number, name, dw_bcbm code and ID.
 * PickRestrictedParties hands that setup to RestrictionGridPicker::pick.
 */
#include "ui/parties/PartyRestrictionPicker.h"

#include "core/db/Tdm.h"
#include "core/parties/PartyQueries.h"

namespace {

RestrictionGridSetup PartyRestrictionSpec()
{
    RestrictionGridSetup setup;
    setup.title = QStringLiteral("单位选择");
    setup.size = QSize(420, 360);
    setup.columns = {
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 180},
        {.field = QStringLiteral("dw_lx"),
         .title = QStringLiteral("类型"),
         .width = 60,
         .valueTexts = {{QStringLiteral("K"), QStringLiteral("客户")}, {QStringLiteral("G"), QStringLiteral("供应商")}}},
    };
    setup.read = [] { return cs::TopLevelParties(Tdm::current()); };
    setup.choice = [](const cs::DataSet& rows, int r) {
        return RestrictionChoice{rows.value(r, QStringLiteral("dw_no")).toString(), rows.value(r, QStringLiteral("dw_mc")).toString(),
                                 rows.value(r, QStringLiteral("dw_bcbm")).toString(), rows.value(r, QStringLiteral("ID")).toInt()};
    };
    return setup;
}

} // namespace

QVector<RestrictionChoice> PickRestrictedParties(QWidget* parent) { return RestrictionGridPicker::pick(PartyRestrictionSpec(), parent); }
