/*
 * VIEW_QJ sums each item's kc_wpck quantities over all warehouses and divides by 10000, so a
 * stored 125000 gives kcsl 12.5. With wp_aqkc 20 that gives qlsl -7.5. The left join keeps items
 * with no stock rows, at 0.
 */
#include "core/db/objects/StockViews.h"

#include "core/db/Schema.h"

namespace cs {

void CreateShortageView(Tdm& dm)
{
    // Stock comes from the engine's totals (whole 1/10000 units).
    CreateView(dm, QStringLiteral("VIEW_QJ"),
               QStringLiteral("select w.ID, w.WP_NO, w.WP_MC, w.WP_XH, w.WP_GG, w.WP_JLDW, w.wp_aqkc,"
                              " coalesce(k.sl, 0) / 10000.0 as kcsl, coalesce(k.sl, 0) / 10000.0 - w.wp_aqkc as qlsl"
                              " from jc_wpinfo w left join (select wpid, sum(sl) as sl from kc_wpck group by wpid) k on k.wpid = w.ID"
                              " where w.wp_sfxj <> '*'"));
}

} // namespace cs
