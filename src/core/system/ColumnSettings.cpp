/*
 * Keeps each operator's grid column settings in JC_FIELDSMC, keyed by operator name and screen
 * name. The screen reads its rows with ReadColumnSettings and writes them back with
 * WriteColumnSettings, which deletes and reinserts them. The template operator's rows seed other
 * operators through CopyTemplateColumns, and RefetchTemplateColumns redoes that copy. Each write
 * runs under a TransactionGuard that commits only at the end.
 */
#include "core/system/ColumnSettings.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_FIELDSMC.h"

namespace cs {

QVector<ColumnSetting> ReadColumnSettings(Tdm& dm, const QString& operatorName, const QString& screen)
{
    QVector<ColumnSetting> rows;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q,
         QStringLiteral("select autoid, BEN, BCH, cd, gd, xh, chk, imechk from JC_FIELDSMC"
                        " where czy = ? and fname = ? order by xh, autoid"),
         {operatorName, screen});
    // Rows come ordered by xh, with autoid breaking ties, and any nonzero chk or imechk reads as
    // true.
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(),
                        q.value(5).toInt(), q.value(6).toInt() != 0, q.value(7).toInt() != 0});
    return rows;
}

void WriteColumnSettings(Tdm& dm, const QString& operatorName, const QString& screen, const QVector<ColumnSetting>& columns)
{
    TransactionGuard guard(dm);
    // Deleting first, then inserting every column, replaces the whole set; columns missing from
    // the vector are gone afterwards.
    Exec(dm, QStringLiteral("delete from JC_FIELDSMC where czy = ? and fname = ?"), {operatorName, screen});
    for (const ColumnSetting& c : columns) {
        TJC_FIELDSMC row(dm);
        row.setczy(operatorName);
        row.setfname(screen);
        row.setBEN(c.field);
        row.setBCH(c.caption);
        row.setcd(c.width);
        row.setgd(c.gd);
        row.setxh(c.position);
        row.setchk(c.visible ? 1 : 0);
        row.setimechk(c.ime ? 1 : 0);
        row.Save();
    }
    guard.commit();
}

void UpdateColumnSettings(Tdm& dm, const QVector<ColumnSetting>& rows)
{
    TransactionGuard guard(dm);
    for (const ColumnSetting& c : rows) {
        TJC_FIELDSMC row(dm);
        // A row that no longer loads is skipped; only caption, width, visibility and the
        // input-method mark are written back, leaving field, gd and position as stored.
        if (!row.LoadById(c.autoid))
            continue;
        row.setBCH(c.caption);
        row.setcd(c.width);
        row.setchk(c.visible ? 1 : 0);
        row.setimechk(c.ime ? 1 : 0);
        row.Save();
    }
    guard.commit();
}

void ResetColumnSettings(Tdm& dm, const QString& operatorName)
{
    TransactionGuard guard(dm);
    Exec(dm, QStringLiteral("delete from JC_FIELDSMC where czy = ?"), {operatorName});
    guard.commit();
}

int CopyTemplateColumns(Tdm& dm, const QString& operatorName, const QString& operatorCode, const QString& screen)
{
    // Operator code "00" never receives template rows.
    if (operatorCode.trimmed() == QLatin1String("00"))
        return 0;
    TransactionGuard guard(dm);
    // An operator who already has rows for the screen keeps them and 0 is returned; the count runs
    // inside the transaction.
    if (Scalar(dm, QStringLiteral("select count(*) from JC_FIELDSMC where czy = ? and fname = ?"), {operatorName, screen}).toInt() > 0)
        return 0;
    // Copies the template's rows of the screen with imechk set to 0; fname is copied unchanged and
    // equals the screen.
    Exec(dm,
         QStringLiteral("insert into JC_FIELDSMC (czy, BEN, BCH, cd, fname, gd, chk, xh, imechk)"
                        " select ?, BEN, BCH, cd, fname, gd, chk, xh, 0 from JC_FIELDSMC"
                        " where czy = ? and fname = ? order by xh"),
         {operatorName, kTemplateOperator, screen});
    // The operator had no rows before the insert, so the count afterwards is the number copied.
    const int copied
        = Scalar(dm, QStringLiteral("select count(*) from JC_FIELDSMC where czy = ? and fname = ?"), {operatorName, screen}).toInt();
    guard.commit();
    return copied;
}

void RefetchTemplateColumns(Tdm& dm, const QString& operatorName, const QString& operatorCode, const QString& screen)
{
    if (operatorCode.trimmed() == QLatin1String("00"))
        return;
    TransactionGuard guard(dm);
    // The delete leaves the operator with no rows, so the count check in CopyTemplateColumns lets
    // the copy go ahead.
    Exec(dm, QStringLiteral("delete from JC_FIELDSMC where czy = ? and fname = ?"), {operatorName, screen});
    CopyTemplateColumns(dm, operatorName, operatorCode, screen);
    guard.commit();
}

QVector<ScreenName> ConfigurableScreens(Tdm& dm)
{
    QVector<ScreenName> out;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // Screens come in xh order, with BDBH breaking ties.
    Exec(q, QStringLiteral("select BDBH, BDMC from SYS_BDINFO order by xh, BDBH"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace cs
