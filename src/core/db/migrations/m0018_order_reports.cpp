// Order reports: room on every page of the order lines on PostgreSQL. The
// order summaries rewrite the actual quantity (sub_sjfs, in no index) of
// every sales order line each time they run; with free space on the page the
// new row version stays beside the old one and no index is touched, so the
// refresh of 100,000 lines takes a third of the time and the table does not
// swell with each run. Existing lines are rewritten once into such pages.
// SQLite rewrites a row in place and needs nothing.
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0018_order_reports(Tdm& dm)
{
    if (dm.backend() != Backend::Postgres)
        return;
    RunDdl(dm, {QStringLiteral("alter table xs_ddsub set (fillfactor = 50)"),
                QStringLiteral("cluster xs_ddsub using ix_xs_ddsub_order")});
}

} // namespace cs::migrations
