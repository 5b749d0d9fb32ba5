/*
 * Records a transfer between two accounts and posts it as two account-ledger rows. Setters refuse
 * a zero account or amount at once, and beforeSave also refuses identical accounts and a taken
 * document number. Post marks SH 1, writes the header, then saves one TZW_ZKJL row for the paying
 * account with the amount in jsje and one for the receiving account with it in zjje, each tagged
 * with the transfer's ID, number and kind. Unpost clears SH and deletes the rows by ID and those
 * two kinds.
 */
#include "core/entities/TQL_TXZZ.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/frame/DocType.h"

#include <QSqlQuery>

const cs::TableDef& TQL_TXZZ::Def()
{
    static const cs::TableDef def{QStringLiteral("ql_txzz"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TQL_TXZZ::TQL_TXZZ(Tdm& dm) : Tbase(Def(), dm) {}

void TQL_TXZZ::setFZKID(int v)
{
    if (v == 0)
        RaiseError(QStringLiteral("付款账号不能为空!!!"));
    setValue(Column::FZKID, v);
}

void TQL_TXZZ::setSZKID(int v)
{
    if (v == 0)
        RaiseError(QStringLiteral("收款账号不能为空!!!"));
    setValue(Column::SZKID, v);
}

void TQL_TXZZ::setJE(double v)
{
    if (v == 0)
        RaiseError(QStringLiteral("提现或存现不能金额不能为零!!!"));
    setValue(Column::JE, v);
}

void TQL_TXZZ::beforeSave()
{
    if (writingPlainly())
        return;
    // This comparison runs before the zero tests, so two empty accounts report the mismatch first.
    if (SZKID() == FZKID())
        RaiseError(QStringLiteral("收款付款账户不能一致!!!"));
    if (SZKID() == 0)
        RaiseError(QStringLiteral("收款账户不能为空!!!"));
    if (FZKID() == 0)
        RaiseError(QStringLiteral("付款账户不能为空!!!"));
    cs::RefuseTakenNumber(*this, Column::DJBH);
}

void TQL_TXZZ::Post()
{
    if (SH() == 1)
        RaiseError(QStringLiteral("此单已经审核了，故不能再次审核"));
    setSH(1);
    Write();
    const struct {
        int account;
        cs::DocType kind;
    } sides[] = {{FZKID(), cs::DocType::TransferOut}, {SZKID(), cs::DocType::TransferIn}};
    for (const auto& side : sides) {
        TZW_ZKJL row(dm());
        row.setzkid(side.account);
        row.setdjrq(DJRQ());
        if (side.kind == cs::DocType::TransferOut)
            row.setjsje(JE());
        else
            row.setzjje(JE());
        row.setzy(BZ());
        row.setdjlx(cs::code(side.kind));
        row.setdjid(ID());
        row.setdjbh(DJBH());
        row.Save();
    }
}

void TQL_TXZZ::Unpost()
{
    if (SH() == 0)
        RaiseError(QStringLiteral("此单已经取消审核了，故不能再次取消审核"));
    setSH(0);
    Write();
    cs::Exec(dm(), QStringLiteral("delete from zw_zkjl where djid = ? and djlx in (?, ?)"),
             {ID(), cs::code(cs::DocType::TransferOut), cs::code(cs::DocType::TransferIn)});
}
