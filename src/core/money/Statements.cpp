#include "core/money/Statements.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/LedgerSql.h"

namespace cs {
namespace {

// The running amounts are a window over all of the party's rows in sequence
// order, read through the (dwid, lsh) index; the period is cut afterwards.
// The window's default frame takes rows of an equal sequence together, as
// "every row up to this lsh" reads.
DataSet statement(Tdm& dm, int partyId, const QDate& from, const QDate& to, const QString& table, const QString& openName,
                  const QString& openExpr, const QString& uninvoicedExpr)
{
    if (partyId <= 0)
        RaiseError(QStringLiteral("单位名称没有选择"));
    const QString window = QStringLiteral("order by j.lsh");
    const QString sql
        = QStringLiteral("select a.*, b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw from"
                         " (select j.*, %2 as %3, %4 as wkpje1 from %1 j where j.dwid = ?) a"
                         " left join jc_wpinfo b on a.wpid = b.ID"
                         " where a.djrq >= ? and a.djrq <= ?"
                         " order by a.lsh, a.ID")
              .arg(table, ExactSumSql(dm.backend(), openExpr, window), openName, ExactSumSql(dm.backend(), uninvoicedExpr, window));
    DataSet out;
    TWEXTOOL(dm).OpenSql(out, sql, {partyId, from, to});
    return out;
}

} // namespace

DataSet SalesStatement(Tdm& dm, int partyId, const QDate& from, const QDate& to)
{
    return statement(dm, partyId, from, to, QStringLiteral("cw_jcjl"), QStringLiteral("wskje1"), QStringLiteral("j.fhje - j.thje - j.skje"),
                     QStringLiteral("j.fhje - j.thje - j.kpje"));
}

DataSet PurchaseStatement(Tdm& dm, int partyId, const QDate& from, const QDate& to)
{
    return statement(dm, partyId, from, to, QStringLiteral("cw_jcjl1"), QStringLiteral("wfkje1"),
                     QStringLiteral("j.cgrkje - j.cgthje - j.fkje"), QStringLiteral("j.cgrkje - j.cgthje - j.kpje"));
}

} // namespace cs
