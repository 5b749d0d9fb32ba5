// Invoices: the header kp and its lines kpsub. An invoice moves no stock; a
// line may point to the posted delivery or receipt line it bills (fdhsubid),
// whose invoiced quantity and amount are the sums over its invoice lines.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0015_invoices(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table KP ("
                       " ID integer not null primary key,"
                       " DWID integer not null default 0,"
                       " KPRQ timestamp,"
                       " KPJE numeric(18,4) not null default 0,"
                       " BZ varchar(50) not null default '',"
                       " SH integer not null default 0,"
                       " lx char(1) not null default 'X',"
                       " djbh varchar(20) not null default '')"),
        // The invoice query by kind and dates; "调阅单据" by number; the
        // parties master asks whether a party has invoices.
        QStringLiteral("create index ix_kp_date on KP (lx, KPRQ)"),
        QStringLiteral("create index ix_kp_number on KP (djbh)"),
        QStringLiteral("create index ix_kp_party on KP (DWID)"),
        QStringLiteral("create table KPSUB ("
                       " AUTOID {identity},"
                       " FID integer not null default 0,"
                       " WPID integer not null default 0,"
                       " KPJE numeric(18,4) not null default 0,"
                       " KPSL numeric(18,4) not null default 0,"
                       " KPDJ numeric(18,4) not null default 0,"
                       " bz varchar(50) not null default '',"
                       " wpsl numeric(9,2) not null default 0,"
                       " bhsdj numeric(18,4) not null default 0,"
                       " fdh varchar(20) not null default '',"
                       " fdhid integer not null default 0,"
                       " fdhsubid integer not null default 0,"
                       " dwid integer not null default 0,"
                       " djrq timestamp,"
                       " lx char(1) not null default 'X')"),
        // Lines of an invoice; the invoiced sums of a source line; "an
        // invoiced document cannot be unposted"; the items master's check.
        QStringLiteral("create index ix_kpsub_fid on KPSUB (FID)"),
        QStringLiteral("create index ix_kpsub_source_line on KPSUB (fdhsubid)"),
        QStringLiteral("create index ix_kpsub_source on KPSUB (fdhid)"),
        QStringLiteral("create index ix_kpsub_item on KPSUB (WPID)"),
    });
}

} // namespace cs::migrations
