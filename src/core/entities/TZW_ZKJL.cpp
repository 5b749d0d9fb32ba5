/*
 * Gives each zw_zkjl row its ordering key xh before it is written, then numbers any rows still
 * holding 0. NextSequence reads the current highest key for a date. beforeSave calls it for the
 * row being saved, and afterSave calls it once per unnumbered row. Both run inside Save's
 * transaction, so the keys they read and write go through with the saved row.
 */
#include "core/entities/TZW_ZKJL.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/LedgerRows.h"

#include <QSqlQuery>

const cs::TableDef& TZW_ZKJL::Def()
{
    static const cs::TableDef def{QStringLiteral("zw_zkjl"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

TZW_ZKJL::TZW_ZKJL(Tdm& dm) : Tbase(Def(), dm) {}

TZW_ZKJL::TZW_ZKJL(Tdm& dm, int autoid) : Tbase(Def(), dm) { LoadById(autoid); }

qint64 TZW_ZKJL::NextSequence(Tdm& dm, const QDate& date)
{
    // coalesce turns a day with no rows into 0, which is the case handled below; rows whose xh is
    // still 0 never raise the max.
    const qint64 highest = cs::Scalar(dm, QStringLiteral("select coalesce(max(xh), 0) from zw_zkjl where djrq = ?"), {date}).toLongLong();
    // When the day's highest key is D000007, the next row gets D000008.
    if (highest != 0)
        return highest + 1;
    return date.toString(QStringLiteral("yyyyMMdd")).toLongLong() * 1000000 + 1;
}

void TZW_ZKJL::beforeSave()
{
    cs::RequireLedgerDate(djrq());
    // Runs on update as well as insert, so a resaved row moves to the end of its day's order; the
    // date must be checked first because the key is built from it.
    setxh(NextSequence(dm(), djrq()));
    cs::PrepareLedgerRow(*this, QStringLiteral("zy"), 100);
}

void TZW_ZKJL::afterSave()
{
    // Rows written by other means without an ordering key get one, each from
    // its own date, so the day's order stays complete.
    QVector<QPair<int, QDate>> missing;
    {
        // The query lives in its own block, so it is destroyed before the updates run on the same
        // connection.
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        cs::Exec(q, QStringLiteral("select autoid, djrq from zw_zkjl where xh = 0"));
        while (q.next())
            missing.append({q.value(0).toInt(), q.value(1).toDate()});
    }
    // Each key is read after the previous update, so two unnumbered rows of one empty day get
    // D000001 and then D000002.
    for (const auto& [id, date] : missing)
        cs::Exec(dm(), QStringLiteral("update zw_zkjl set xh = ? where autoid = ?"), {NextSequence(dm(), date), id});
}
