// Costs: approved set costs (cb_cbinfo), the stock totals that stock and
// cost are answered from (kc_wpck), and the indexes of the posting engine's
// queries on dbjlsub.
//
// kc_wpck holds, per item and warehouse, the sums over posted lines that the
// stock and cost functions are defined by: sl = sum(sub_wpsl × sub_fg) in
// units of 1/10000 and je = sum(sub_cbj × sub_wpsl × sub_fg) in units of
// 1/10^8, both whole numbers, so they add exactly on either backend. Triggers
// on dbjlsub keep them, whoever writes a line (the engine, a cost approval,
// an import): the totals equal the sums over the lines at every moment of a
// transaction. A line without a warehouse has its row under ckid 0.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

namespace {

// The whole units of one line's quantity and value, signed by direction.
// SQLite keeps numeric(18,4) as doubles: rounding to whole units is exact for
// every value the columns hold. PostgreSQL's numeric is exact already.
QString quantityUnits(Backend b, const QString& row)
{
    return b == Backend::Postgres ? QStringLiteral("round(%1.sub_wpsl * 10000) * %1.sub_fg").arg(row)
                                  : QStringLiteral("cast(round(%1.sub_wpsl * 10000) as integer) * %1.sub_fg").arg(row);
}

QString valueUnits(Backend b, const QString& row)
{
    return b == Backend::Postgres
        ? QStringLiteral("round(%1.sub_wpsl * 10000) * round(%1.sub_cbj * 10000) * %1.sub_fg").arg(row)
        : QStringLiteral("cast(round(%1.sub_wpsl * 10000) as integer) * cast(round(%1.sub_cbj * 10000) as integer) * %1.sub_fg")
              .arg(row);
}

void sqliteTriggers(Tdm& dm)
{
    const Backend b = Backend::Sqlite;
    // Adds (sign +) or removes (sign -) a line's share in its item and warehouse.
    const auto share = [&](const QString& row, const QString& sign) {
        return QStringLiteral("insert into kc_wpck (wpid, ckid, sl, je)"
                              " select %1.sub_wpid, %1.sub_ckid, %2(%3), %2(%4) where %1.sub_sh = 1"
                              " on conflict (wpid, ckid) do update set sl = sl + excluded.sl, je = je + excluded.je;")
            .arg(row, sign, quantityUnits(b, row), valueUnits(b, row));
    };
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_ins after insert on dbjlsub when new.sub_sh = 1 begin ")
                 + share(QStringLiteral("new"), QString()) + QStringLiteral(" end"));
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_del after delete on dbjlsub when old.sub_sh = 1 begin ")
                 + share(QStringLiteral("old"), QStringLiteral("-")) + QStringLiteral(" end"));
    // Entity writes set every column: only a change of what the sums read
    // counts. A line that stays in its item and warehouse (a new cost, a
    // posting) moves the sums by the difference in one step.
    const QString changed = QStringLiteral("(old.sub_sh = 1 or new.sub_sh = 1) and not (old.sub_sh = new.sub_sh"
                                           " and old.sub_wpid = new.sub_wpid and old.sub_ckid = new.sub_ckid and old.sub_fg = new.sub_fg"
                                           " and old.sub_wpsl = new.sub_wpsl and old.sub_cbj = new.sub_cbj)");
    const QString columns = QStringLiteral("sub_sh, sub_wpid, sub_ckid, sub_fg, sub_wpsl, sub_cbj");
    const auto counted = [](const QString& row, const QString& units) {
        return QStringLiteral("(case when %1.sub_sh = 1 then %2 else 0 end)").arg(row, units);
    };
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_upd after update of %1 on dbjlsub when %2"
                            " and old.sub_wpid = new.sub_wpid and old.sub_ckid = new.sub_ckid begin"
                            " insert into kc_wpck (wpid, ckid, sl, je) values (new.sub_wpid, new.sub_ckid, %3 - %4, %5 - %6)"
                            " on conflict (wpid, ckid) do update set sl = sl + excluded.sl, je = je + excluded.je; end")
                 .arg(columns, changed, counted(QStringLiteral("new"), quantityUnits(b, QStringLiteral("new"))),
                      counted(QStringLiteral("old"), quantityUnits(b, QStringLiteral("old"))),
                      counted(QStringLiteral("new"), valueUnits(b, QStringLiteral("new"))),
                      counted(QStringLiteral("old"), valueUnits(b, QStringLiteral("old")))));
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_move after update of %1 on dbjlsub when %2"
                            " and (old.sub_wpid <> new.sub_wpid or old.sub_ckid <> new.sub_ckid) begin ")
                 .arg(columns, changed)
                 + share(QStringLiteral("old"), QStringLiteral("-")) + share(QStringLiteral("new"), QString()) + QStringLiteral(" end"));
}

// On PostgreSQL one trigger call per statement, over its transition tables:
// the recost of thousands of lines in one statement costs one upsert per item
// and warehouse, not one per line.
void postgresTriggers(Tdm& dm)
{
    const Backend b = Backend::Postgres;
    const auto rows = [&](const QString& table, const QString& sign) {
        return QStringLiteral("select r.sub_wpid as wpid, r.sub_ckid as ckid, %2(%3) as sl, %2(%4) as je from %1 r where r.sub_sh = 1")
            .arg(table, sign, quantityUnits(b, QStringLiteral("r")), valueUnits(b, QStringLiteral("r")));
    };
    const auto function = [&](const QString& name, const QString& changes) {
        Exec(dm, QStringLiteral("create function %1() returns trigger language plpgsql as $f$ begin"
                                " insert into kc_wpck (wpid, ckid, sl, je)"
                                " select wpid, ckid, sum(sl), sum(je) from (%2) d group by wpid, ckid"
                                " having sum(sl) <> 0 or sum(je) <> 0"
                                " on conflict (wpid, ckid) do update set sl = kc_wpck.sl + excluded.sl, je = kc_wpck.je + excluded.je;"
                                " return null; end $f$")
                     .arg(name, changes));
    };
    function(QStringLiteral("kc_wpck_inserted"), rows(QStringLiteral("new_rows"), QString()));
    function(QStringLiteral("kc_wpck_deleted"), rows(QStringLiteral("old_rows"), QStringLiteral("-")));
    function(QStringLiteral("kc_wpck_updated"),
             rows(QStringLiteral("new_rows"), QString()) + QStringLiteral(" union all ") + rows(QStringLiteral("old_rows"), QStringLiteral("-")));
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_ins after insert on dbjlsub referencing new table as new_rows"
                            " for each statement execute function kc_wpck_inserted()"));
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_del after delete on dbjlsub referencing old table as old_rows"
                            " for each statement execute function kc_wpck_deleted()"));
    Exec(dm, QStringLiteral("create trigger tr_dbjlsub_totals_upd after update on dbjlsub referencing old table as old_rows"
                            " new table as new_rows for each statement execute function kc_wpck_updated()"));
}

} // namespace

void m0012_set_costs(Tdm& dm)
{
    const bool pg = dm.backend() == Backend::Postgres;
    RunDdl(dm, {
        QStringLiteral("create table cb_cbinfo ("
                       " AUTOID {identity},"
                       " WPID integer not null default 0,"
                       " CBJ numeric(18,4) not null default 0,"
                       " DJRQ timestamp,"
                       " SHRQ timestamp,"
                       " ZT integer not null default 0,"
                       " ZDY varchar(20) not null default '',"
                       " SHY varchar(20) not null default '',"
                       " zxrq timestamp)"),
        // The set cost valid at a date: the latest approved registration date.
        QStringLiteral("create index ix_cb_cbinfo_item on cb_cbinfo (WPID, ZT, DJRQ)"),
        QStringLiteral("create index ix_cb_cbinfo_exec on cb_cbinfo (WPID, zxrq)"),
        QStringLiteral("create table kc_wpck ("
                       " wpid integer not null,"
                       " ckid integer not null,"
                       " sl bigint not null default 0,")
            + (pg ? QStringLiteral(" je numeric(38,0) not null default 0,") : QStringLiteral(" je integer not null default 0,"))
            + QStringLiteral(" primary key (wpid, ckid))"),
        // Stock and cost of one warehouse along the posting sequence, and the
        // last posted cost before a point in it.
        QStringLiteral("create index ix_dbjlsub_item_store_seq on dbjlsub (sub_wpid, sub_ckid, sub_sh, sub_blxh)"),
        // The later lines of an item, posted or not, for recosting them.
        QStringLiteral("create index ix_dbjlsub_item_order on dbjlsub (sub_wpid, sub_blxh)"),
    });
    // Lines posted before this version (imports) enter the totals once.
    const Backend b = dm.backend();
    Exec(dm, QStringLiteral("insert into kc_wpck (wpid, ckid, sl, je) select s.sub_wpid, s.sub_ckid, sum(%1), sum(%2)"
                            " from dbjlsub s where s.sub_sh = 1 group by s.sub_wpid, s.sub_ckid")
                 .arg(quantityUnits(b, QStringLiteral("s")), valueUnits(b, QStringLiteral("s"))));
    if (pg)
        postgresTriggers(dm);
    else
        sqliteTriggers(dm);
}

} // namespace cs::migrations
