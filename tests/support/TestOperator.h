#pragma once
// Operators for screen tests: one saved with an empty password and exactly
// the rights a test names, and the login that makes him current.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"

#include <QStringList>

namespace cs::test {

// Returns the operator's autoid.
inline int MakeOperator(Tdm& dm, const QString& name, const QString& code, const QStringList& rights = {})
{
    OperatorCard card;
    card.code = code;
    card.name = name;
    const int id = SaveOperator(dm, card);
    EnsureOperatorRights(dm, id);
    for (const QString& right : rights)
        SetOperatorRight(dm, Scalar(dm, QStringLiteral("select autoid from SYS_CZYQXB where ryid = ? and qxmc = ?"), {id, right}).toInt(),
                         true);
    return id;
}

// Puts operator `id` under list restriction: from then on he sees only what
// SYS_JBXXSQ grants him.
inline void RestrictLists(Tdm& dm, int id)
{
    OperatorCard card;
    card.autoid = id;
    card.code = Scalar(dm, QStringLiteral("select kh_no from kh_yhyinfo where autoid = ?"), {id}).toString();
    card.name = Scalar(dm, QStringLiteral("select kh_xm from kh_yhyinfo where autoid = ?"), {id}).toString();
    card.listRestricted = true;
    SaveOperator(dm, card);
}

// Logs in as the login dialog would (empty password); false when refused.
inline bool LogIn(Tdm& dm, const QString& name)
{
    auto op = Authenticate(dm, name, QString());
    const bool ok = op != nullptr;
    SetCurrentOperator(std::move(op));
    return ok;
}

} // namespace cs::test
