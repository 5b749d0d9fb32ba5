// Reports: the shortage view and the index the movement reports read by.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"
#include "core/db/objects/StockViews.h"

namespace cs::migrations {

void m0017_reports(Tdm& dm)
{
    CreateShortageView(dm);
    // The movement reports read lines of two kinds over a period.
    RunDdl(dm, {QStringLiteral("create index ix_dbjlsub_kind_date on dbjlsub (sub_djlx, sub_djrq)")});
}

} // namespace cs::migrations
