// Money: the receivable/payable ledger by documents (zw_zwjl) and by invoices
// (zw_zwjlf), and the statement journals of customers (cw_jcjl) and suppliers
// (cw_jcjl1). No balance is stored: every balance is a sum over these rows.
//
// Ledger and journal rows carry the day of their source document, so their
// dates are `date` columns: statement periods and the journal sequence of a
// day compare by day. A row without a date could not be placed in a running
// balance, hence NOT NULL.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

namespace {

QString ledgerTable(const QString& name, bool withPosition)
{
    return QStringLiteral("create table %1 ("
                          " AUTOID {identity},"
                          " DJRQ date not null,"
                          " DWID integer not null default 0,"
                          " ZJJE numeric(18,4) not null default 0,"
                          " JSJE numeric(18,4) not null default 0,"
                          " ZY varchar(100) not null default '',"
                          " DJBH varchar(20) not null default '',"
                          " DJLX integer not null default 0,"
                          " DJID integer not null default 0%2)")
        .arg(name, withPosition ? QStringLiteral(", xh integer not null default 0") : QString());
}

// Party detail in date order and balances per party; the opening row and the
// balance before a document by party and kind; the writers' look-up of a
// source's row by (id, kind), which also serves "djid = ? and djlx in (31, 32)";
// period reports by date.
QStringList ledgerIndexes(const QString& name)
{
    return {QStringLiteral("create index ix_%1_party on %1 (DWID, DJRQ, AUTOID)").arg(name),
            QStringLiteral("create index ix_%1_kind on %1 (DWID, DJLX)").arg(name),
            QStringLiteral("create index ix_%1_source on %1 (DJID, DJLX)").arg(name),
            QStringLiteral("create index ix_%1_date on %1 (DJRQ)").arg(name)};
}

// A statement reads one party in sequence order; the sequence of a new row
// looks for the highest of its day; writers delete the rows of one source.
QStringList journalIndexes(const QString& name)
{
    return {QStringLiteral("create index ix_%1_party on %1 (dwid, lsh)").arg(name),
            QStringLiteral("create index ix_%1_day on %1 (djrq, lsh)").arg(name),
            QStringLiteral("create index ix_%1_source on %1 (fid, djlx)").arg(name)};
}

} // namespace

void m0009_ledger(Tdm& dm)
{
    QStringList ddl;
    ddl << ledgerTable(QStringLiteral("zw_zwjl"), true) << ledgerIndexes(QStringLiteral("zw_zwjl"));
    ddl << ledgerTable(QStringLiteral("zw_zwjlf"), false) << ledgerIndexes(QStringLiteral("zw_zwjlf"));
    ddl << QStringLiteral("create table cw_jcjl ("
                          " djlx integer not null default 0,"
                          " fid integer not null default 0,"
                          " wkpje numeric(18,4) not null default 0,"
                          " kpje numeric(18,4) not null default 0,"
                          " wskje numeric(18,4) not null default 0,"
                          " skje numeric(18,4) not null default 0,"
                          " thje numeric(18,4) not null default 0,"
                          " thsl numeric(18,4) not null default 0,"
                          " fhje numeric(18,4) not null default 0,"
                          " fhsl numeric(18,4) not null default 0,"
                          " wpid integer not null default 0,"
                          " zysm varchar(200) not null default '',"
                          " djrq date not null,"
                          " ID integer not null primary key,"
                          " dwid integer not null default 0,"
                          " lsh numeric(18,0) not null default 0,"
                          " djlb integer not null default 0,"
                          " yhje numeric(18,4) not null default 0,"
                          " fhdj numeric(18,4) not null default 0,"
                          " thdj numeric(18,4) not null default 0)")
        << journalIndexes(QStringLiteral("cw_jcjl"));
    ddl << QStringLiteral("create table cw_jcjl1 ("
                          " lsh numeric(18,0) not null default 0,"
                          " dwid integer not null default 0,"
                          " djlx integer not null default 0,"
                          " fid integer not null default 0,"
                          " wkpje numeric(18,4) not null default 0,"
                          " kpje numeric(18,4) not null default 0,"
                          " wfkje numeric(18,4) not null default 0,"
                          " fkje numeric(18,4) not null default 0,"
                          " cgthje numeric(18,4) not null default 0,"
                          " cgthsl numeric(18,4) not null default 0,"
                          " cgrkje numeric(18,4) not null default 0,"
                          " cgrksl numeric(18,4) not null default 0,"
                          " WPID integer not null default 0,"
                          " ZYSM varchar(200) not null default '',"
                          " DJRQ date not null,"
                          " ID integer not null primary key,"
                          " yhje numeric(18,4) not null default 0)")
        << journalIndexes(QStringLiteral("cw_jcjl1"));
    RunDdl(dm, ddl);
}

} // namespace cs::migrations
