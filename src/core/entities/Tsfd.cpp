/*
 * Maps the sfd document header onto Tbase with max-plus-one ID keys and lists the keys of its
 * sfdsub lines. Before any save it requires a ledger date, and it adds the type-change and number
 * checks when not writing plainly. Before a delete it refuses an approved header and removes its
 * sfdsub lines.
 */
#include "core/entities/Tsfd.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/LedgerRows.h"

#include <QSqlQuery>

const cs::TableDef& Tsfd::Def()
{
    static const cs::TableDef def{QStringLiteral("sfd"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

Tsfd::Tsfd(Tdm& dm) : Tbase(Def(), dm) {}

QVector<int> Tsfd::LineIds()
{
    QSqlQuery q(dm().adoc);
    q.setForwardOnly(true);
    cs::Exec(q, QStringLiteral("select autoid from sfdsub where sub_fid = ? order by autoid"), {ID()});
    QVector<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

void Tsfd::beforeSave()
{
    // Placed before the plain-write return, so a plain write also needs the date.
    cs::RequireLedgerDate(djrq());
    if (writingPlainly())
        return;
    cs::RefuseKindChange(*this, Column::DJLX);
    cs::RefuseTakenNumber(*this, Column::DJBH);
}

void Tsfd::beforeDelete()
{
    // Checked before the line delete, so an approved document keeps its lines.
    if (SH() == 1)
        RaiseError(QStringLiteral("此单已经审核!!!"));
    cs::Exec(dm(), QStringLiteral("delete from sfdsub where sub_fid = ?"), {ID()});
}
