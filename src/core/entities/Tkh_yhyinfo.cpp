/*
 * Maps the kh_yhyinfo operator table onto Tbase and keeps a hash from right code to granted flag
 * beside the columns. LoadById clears the hash before loading and fills it from SYS_CZYQXB only on
 * success, so a failed load leaves no rights. Reload goes through that same path, or resets an
 * unloaded object. level maps a code to its view/modify pair and reads both flags from the hash.
 * beforeSave refuses a kh_no that another row already has and stores the hash of an empty password
 * when none is set.
 */
#include "core/entities/Tkh_yhyinfo.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Passwords.h"
#include "core/entities/RightCatalogue.h"

const cs::TableDef& Tkh_yhyinfo::Def()
{
    static const cs::TableDef def{QStringLiteral("kh_yhyinfo"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

Tkh_yhyinfo::Tkh_yhyinfo(Tdm& dm) : Tbase(Def(), dm) {}

bool Tkh_yhyinfo::LoadById(int autoid)
{
    // Cleared first so that a failed load cannot keep the previous operator's rights.
    rights_.clear();
    if (!Tbase::LoadById(autoid))
        return false;
    LoadRights();
    return true;
}

void Tkh_yhyinfo::Reload(int flag)
{
    if (flag == 0) {
        // The loaded key is used so that an edited autoid does not switch to another operator.
        LoadById(loaded() ? loadedautoid() : autoid());
    } else if (!loaded()) {
        rights_.clear();
        // The rights go with the columns, so the new object grants nothing.
        resetToNew();
    }
}

void Tkh_yhyinfo::setPassword(const QString& plain) { setValue(Column::kh_ps, cs::HashPassword(plain)); }

bool Tkh_yhyinfo::checkPassword(const QString& plain) const { return cs::VerifyPassword(value(Column::kh_ps).toString(), plain); }

int Tkh_yhyinfo::level(const QString& code) const
{
    const cs::RightPair* pair = cs::PairOf(code);
    if (!pair)
        return 0;
    // Modify wins over view: a code whose pair grants both returns 2.
    if (right(QString::fromLatin1(pair->modify)))
        return 2;
    return right(QString::fromLatin1(pair->view)) ? 1 : 0;
}

void Tkh_yhyinfo::LoadRights()
{
    rights_.clear();
    QSqlQuery q(dm().adoc);
    q.setForwardOnly(true);
    cs::Exec(q, QStringLiteral("select qxmc, qxzt from SYS_CZYQXB where ryid = ? order by autoid"), {autoid()});
    // A code that occurs in several rows takes its last row's state.
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        // Unknown codes are dropped, so right() returns false for them even if a row exists.
        if (cs::IsKnownRight(code))
            rights_[code] = q.value(1).toInt() != 0;
    }
}

void Tkh_yhyinfo::beforeSave()
{
    const QString code = kh_no().trimmed();
    QVariantList params{code};
    QString sql = QStringLiteral("select count(*) from kh_yhyinfo where kh_no = ?");
    // An existing row (mode 0) excludes itself by its loaded key; a new row is checked against
    // every row.
    if (mode() == 0) {
        sql += QStringLiteral(" and autoid <> ?");
        params << loadedValue(Column::autoid);
    }
    if (cs::Scalar(dm(), sql, params).toInt() > 0)
        RaiseError(QStringLiteral("编号重复故不能保存!!!"));
    // A new operator's password is empty until he changes it.
    if (value(Column::kh_ps).toString().isEmpty())
        setPassword(QString());
}
