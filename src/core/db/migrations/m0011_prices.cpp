// Prices: the dated price records agreed with customers and suppliers, and
// the price history of order lines.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0011_prices(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table JC_KHWPZL ("
                       " wpdj numeric(18,4) not null default 0,"
                       " wpid integer not null default 0,"
                       " dwid integer not null default 0,"
                       " id integer not null primary key,"
                       " wpsl numeric(9,2) not null default 0,"
                       " wpbhsdj numeric(18,4) not null default 0,"
                       " khlb char(1) not null default 'K',"
                       " djrq timestamp,"
                       " xflh varchar(20) not null default '',"
                       " bz varchar(40) not null default '',"
                       " cpzy varchar(500) not null default '',"
                       " zkl numeric(6,2) not null default 0,"
                       " zqdj numeric(18,4) not null default 0,"
                       " ly varchar(10) not null default '',"
                       " djid integer not null default 0)"),
        // The record that applies at a date: latest djrq per party and item.
        QStringLiteral("create index ix_jc_khwpzl_at on JC_KHWPZL (dwid, wpid, djrq)"),
        QStringLiteral("create index ix_jc_khwpzl_djid on JC_KHWPZL (djid)"),
        // The items master refuses to delete an item that has price records.
        QStringLiteral("create index ix_jc_khwpzl_wpid on JC_KHWPZL (wpid)"),
        QStringLiteral("create table JC_GKJGB ("
                       " WPID integer not null,"
                       " WPSL numeric(9,2) not null default 0,"
                       " WPDJ numeric(18,4) not null default 0,"
                       " WPBHSDJ numeric(18,4) not null default 0,"
                       " DJID integer not null default 0,"
                       " DJBH varchar(20) not null default '',"
                       " DWID integer not null default 0,"
                       " DJLX integer not null default 0,"
                       " ID integer not null primary key,"
                       " djrq timestamp)"),
        QStringLiteral("create index ix_jc_gkjgb_at on JC_GKJGB (DWID, WPID, djrq)"),
        QStringLiteral("create index ix_jc_gkjgb_djid on JC_GKJGB (DJID)"),
    });
}

} // namespace cs::migrations
