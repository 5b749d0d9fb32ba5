// Money: the account ledger (zw_zkjl), transfers between accounts (ql_txzz),
// and receipts and payments (sfd with its lines sfdsub). An account's balance
// is never stored: it is the sum of its ledger rows.
//
// Ledger rows carry the day of their source, as the party ledger does; xh
// orders the rows of one day (yyyymmdd followed by a six-digit counter), so it
// needs 14 digits.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0014_money_accounts(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table zw_zkjl ("
                       " autoid {identity},"
                       " zkid integer not null default 0,"
                       " djrq date not null,"
                       " zjje numeric(18,4) not null default 0,"
                       " jsje numeric(18,4) not null default 0,"
                       " zy varchar(100) not null default '',"
                       " djlx integer not null default 0,"
                       " djid integer not null default 0,"
                       " djbh varchar(20) not null default '',"
                       " xh bigint not null default 0)"),
        // The account detail reads one account in date order; a source finds
        // its rows by (id, kind); a new row looks for the highest xh of its day.
        QStringLiteral("create index ix_zw_zkjl_account on zw_zkjl (zkid, djrq, autoid)"),
        QStringLiteral("create index ix_zw_zkjl_source on zw_zkjl (djid, djlx)"),
        QStringLiteral("create index ix_zw_zkjl_day on zw_zkjl (djrq, xh)"),
        QStringLiteral("create table ql_txzz ("
                       " ID integer not null primary key,"
                       " FZKID integer not null default 0,"
                       " SZKID integer not null default 0,"
                       " DJBH varchar(20) not null default '',"
                       " DJRQ date,"
                       " SH integer not null default 0,"
                       " ZDR varchar(20) not null default '',"
                       " BZ varchar(100) not null default '',"
                       " JE numeric(18,4) not null default 0,"
                       " chk smallint not null default 0)"),
        QStringLiteral("create index ix_ql_txzz_accounts on ql_txzz (FZKID, SZKID)"),
        QStringLiteral("create table sfd ("
                       " ID integer not null primary key,"
                       " DWID integer not null default 0,"
                       " DJBH varchar(20) not null default '',"
                       " SH integer not null default 0,"
                       " BZ varchar(50) not null default '',"
                       " DJLX integer not null default 0,"
                       " djrq date,"
                       " zdr varchar(20) not null default '',"
                       " fklx varchar(20) not null default '',"
                       " yckf smallint not null default 0,"
                       " yhje numeric(18,2) not null default 0,"
                       " chk smallint not null default 0)"),
        QStringLiteral("create index ix_sfd_kind on sfd (DJLX, SH)"),
        QStringLiteral("create index ix_sfd_party on sfd (DWID)"),
        QStringLiteral("create table sfdsub ("
                       " autoid {identity},"
                       " sub_fid integer not null default 0,"
                       " sub_zkid integer not null default 0,"
                       " sub_sfje numeric(18,4) not null default 0,"
                       " sub_bz varchar(50) not null default '')"),
        QStringLiteral("create index ix_sfdsub_header on sfdsub (sub_fid)"),
        QStringLiteral("create index ix_sfdsub_account on sfdsub (sub_zkid)"),
    });
}

} // namespace cs::migrations
