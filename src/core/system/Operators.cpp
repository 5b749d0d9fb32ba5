/*
 * Operator commands over kh_yhyinfo, the per-operator right rows of SYS_CZYQXB and the list
 * restriction rows of SYS_JBXXSQ. Each writing command opens a TransactionGuard and commits only
 * after its statements have run. Right rows are created by copying the catalogue sys_qxb, then
 * switched one row at a time or all at once. List restrictions are stored by kind and turned into
 * where-clause fragments for operators whose kh_jbxx flag is set.
 */
#include "core/system/Operators.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TSYS_JBXXSQ.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"

namespace cs {

QStringList LoginNames(Tdm& dm)
{
    QStringList names;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select kh_xm, kh_no from kh_yhyinfo where kh_isczy = 1 order by kh_isgly, kh_no"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

std::unique_ptr<Tkh_yhyinfo> Authenticate(Tdm& dm, const QString& name, const QString& password)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // Names are not unique, so every operator with this name is tried in autoid order and the
    // first whose password matches is returned. Two operators sharing a name therefore each log in
    // with their own password.
    Exec(q, QStringLiteral("select autoid from kh_yhyinfo where kh_xm = ? order by autoid"), {name});
    QList<int> candidates;
    while (q.next())
        candidates << q.value(0).toInt();
    for (int id : candidates) {
        auto op = std::make_unique<Tkh_yhyinfo>(dm);
        // A row that no longer loads is skipped and the next candidate is tried.
        if (op->LoadById(id) && op->checkPassword(password))
            return op;
    }
    return nullptr;
}

int SaveOperator(Tdm& dm, const OperatorCard& card)
{
    TransactionGuard guard(dm);
    Tkh_yhyinfo op(dm);
    // With autoid 0 nothing is loaded, and the card's fields go into a fresh object.
    if (card.autoid > 0)
        op.LoadById(card.autoid);
    // The code and the name are trimmed; the phone and the region are kept as typed.
    op.setkh_no(card.code.trimmed());
    op.setkh_xm(card.name.trimmed());
    op.setkh_lxdw(card.phone);
    op.setkh_qy(card.region);
    op.setkh_isczy(card.mayLogIn ? 1 : 0);
    op.setkh_isgly(card.administrator ? 1 : 0);
    op.setkh_jbxx(card.listRestricted ? 1 : 0);
    op.Save();
    guard.commit();
    return op.autoid();
}

void DeleteOperator(Tdm& dm, int autoid)
{
    TransactionGuard guard(dm);
    Tkh_yhyinfo op(dm);
    op.LoadById(autoid);
    op.Delete();
    guard.commit();
}

void ChangePassword(Tdm& dm, Tkh_yhyinfo& op, const QString& name, const QString& oldPassword, const QString& newPassword,
                    const QString& confirmation)
{
    // Both checks run before the transaction opens, so a refusal writes nothing.
    if (!op.checkPassword(oldPassword))
        throw Error(QStringLiteral("原密码输入有误"));
    if (newPassword != confirmation)
        throw Error(QStringLiteral("现密码与确认密码不一致!!!"));
    TransactionGuard guard(dm);
    op.setkh_xm(name.trimmed());
    op.setPassword(newPassword);
    op.Save();
    guard.commit();
}

void EnsureOperatorRights(Tdm& dm, int operatorId)
{
    TransactionGuard guard(dm);
    // Copies each catalogue right whose qxmc the operator does not yet have, with qxzt 0. Rights
    // already present keep their state, so a second run adds nothing.
    Exec(dm,
         QStringLiteral("insert into SYS_CZYQXB (mk, qxmc, zymc, ryid, qxzt, djlx)"
                        " select mkmc, qxmc, zymc, ?, 0, djlx from sys_qxb"
                        " where qxmc not in (select qxmc from SYS_CZYQXB where ryid = ?)"),
         {operatorId, operatorId});
    guard.commit();
}

void SetOperatorRight(Tdm& dm, int rightRowId, bool granted)
{
    TransactionGuard guard(dm);
    // rightRowId is the autoid of a SYS_CZYQXB row, not a catalogue id.
    Exec(dm, QStringLiteral("update SYS_CZYQXB set qxzt = ? where autoid = ?"), {granted ? 1 : 0, rightRowId});
    guard.commit();
}

void GrantAllRights(Tdm& dm, int operatorId)
{
    TransactionGuard guard(dm);
    // Only rights that already have a row are granted, so catalogue rights that
    // EnsureOperatorRights has not yet copied stay missing.
    Exec(dm, QStringLiteral("update SYS_CZYQXB set qxzt = 1 where ryid = ?"), {operatorId});
    guard.commit();
}

void ResetOperatorRights(Tdm& dm, int operatorId)
{
    TransactionGuard guard(dm);
    // After this, EnsureOperatorRights creates every right again, none of them granted.
    Exec(dm, QStringLiteral("delete from SYS_CZYQXB where ryid = ?"), {operatorId});
    guard.commit();
}

int AddListRestriction(Tdm& dm, int operatorId, const QString& kind, const QString& code, const QString& name, const QString& matchCode,
                       int id)
{
    TransactionGuard guard(dm);
    TSYS_JBXXSQ row(dm);
    row.setRYID(operatorId);
    row.setLX(kind);
    row.setKZBH(code);
    row.setKZMC(name);
    row.setkzmm(matchCode);
    row.setkzid(id);
    row.Save();
    guard.commit();
    return row.ID();
}

void AddListRestrictions(Tdm& dm, int operatorId, const QString& kind, const QVector<ListRestrictionEntry>& entries)
{
    TransactionGuard guard(dm);
    for (const ListRestrictionEntry& e : entries) {
        // The count runs in the same transaction as the inserts, so a code repeated within entries
        // is also added only once.
        if (Scalar(dm, QStringLiteral("select count(*) from SYS_JBXXSQ where RYID = ? and LX = ? and KZBH = ?"), {operatorId, kind, e.code})
                .toInt()
            > 0)
            continue;
        AddListRestriction(dm, operatorId, kind, e.code, e.name, e.matchCode, e.id);
    }
    guard.commit();
}

void DeleteListRestriction(Tdm& dm, int rowId)
{
    TransactionGuard guard(dm);
    TSYS_JBXXSQ row(dm);
    row.LoadById(rowId);
    row.Delete();
    guard.commit();
}

static SqlCondition restriction(const Tkh_yhyinfo* op, const QString& sql)
{
    // An empty condition is returned when there is no operator, as on the command line, or when
    // his list restriction flag is 0. Otherwise the fragment is returned with the operator's
    // autoid as its one parameter.
    if (!op || !op->kh_jbxx())
        return {};
    return {sql, {op->autoid()}};
}

SqlCondition WarehouseRestriction(const Tkh_yhyinfo* op)
{
    return restriction(op, QStringLiteral(" and id in (select kzid from SYS_JBXXSQ where LX = '仓库' and RYID = ?)"));
}

SqlCondition ItemRestriction(const Tkh_yhyinfo* op)
{
    // Items and parties match the first five characters of their code against kzmm. For example,
    // an entry with kzmm "01002" admits "01002003" but not "01003001". Warehouses instead match
    // their id against kzid.
    return restriction(op, QStringLiteral(" and (substr(wp_ccbm, 1, 5) in (select kzmm from SYS_JBXXSQ where LX = '物料' and RYID = ?))"));
}

SqlCondition PartyRestriction(const Tkh_yhyinfo* op)
{
    return restriction(op, QStringLiteral(" and (substr(dw_bcbm, 1, 5) in (select kzmm from SYS_JBXXSQ where LX = '单位' and RYID = ?))"));
}

} // namespace cs
