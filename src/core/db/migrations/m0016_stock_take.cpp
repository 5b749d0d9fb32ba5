// Stock-take: the count sheet rows (CK_PDDA). All rows of one date form one
// sheet; the index serves the sheet's look-ups by date and warehouse.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0016_stock_take(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table CK_PDDA ("
                       " autoid {identity},"
                       " ckid integer not null default 0,"
                       " wpid integer not null default 0,"
                       " kcsl numeric(18,4) not null default 0,"
                       " pdsl numeric(18,4) not null default 0,"
                       " cl numeric(18,4) not null default 0,"
                       " djrq timestamp,"
                       " bz varchar(20) not null default '')"),
        QStringLiteral("create index ix_ck_pdda_sheet on CK_PDDA (djrq, ckid, wpid)"),
    });
}

} // namespace cs::migrations
