#include "core/entities/Tsfd.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/LedgerRows.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/entities/Tsfdsub.h"
#include "core/frame/DocType.h"
#include "core/money/LedgerWriters.h"
#include "core/base/NumberText.h"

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
    cs::RequireLedgerDate(djrq());
    if (writingPlainly())
        return;
    cs::RefuseKindChange(*this, Column::DJLX);
    cs::RefuseTakenNumber(*this, Column::DJBH);
}

void Tsfd::beforeDelete()
{
    if (SH() == 1)
        RaiseError(QStringLiteral("此单已经审核!!!"));
    cs::Exec(dm(), QStringLiteral("delete from sfdsub where sub_fid = ?"), {ID()});
}

// A line's ledger row present before posting, or missing before unposting, can
// only come from a ledger changed by other means: name the document and line.
void Tsfd::damagedLedger(const Tsfdsub& line)
{
    RaiseError(
        QStringLiteral("数据有误，请与供应商联系（单据 %1 的明细 %2，账户 %3）").arg(DJBH()).arg(line.autoid()).arg(line.sub_zkid()));
}

void Tsfd::Post()
{
    if (SH() == 1)
        RaiseError(QStringLiteral("此单已经审核!!!"));
    setSH(1);
    Write();
    const bool receipt = DJLX() == cs::code(cs::DocType::Receipt);
    for (int id : LineIds()) {
        Tsfdsub line(dm());
        line.LoadById(id);
        if (line.LedgerRow() != 0)
            damagedLedger(line);
        TZW_ZKJL row(dm());
        row.setzkid(line.sub_zkid());
        row.setdjrq(djrq());
        if (receipt)
            row.setzjje(line.sub_sfje());
        else
            row.setjsje(line.sub_sfje());
        row.setdjlx(DJLX());
        row.setdjid(line.autoid());
        row.setdjbh(DJBH());
        row.Save();
    }
    const double total = cs::RoundHalfAway(
        cs::Scalar(dm(), QStringLiteral("select coalesce(sum(sub_sfje), 0) from sfdsub where sub_fid = ?"), {ID()}).toDouble(), 4);
    cs::LedgerPayment p;
    p.kind = DJLX();
    p.id = ID();
    p.date = djrq();
    p.partyId = DWID();
    p.number = DJBH();
    p.remark = BZ();
    p.linesTotal = total;
    p.discount = yhje();
    cs::WritePaymentLedger(dm(), p);
}

void Tsfd::Unpost()
{
    if (SH() == 0)
        RaiseError(QStringLiteral("已经取消此单审核"));
    setSH(0);
    Write();
    for (int id : LineIds()) {
        Tsfdsub line(dm());
        line.LoadById(id);
        const int row = line.LedgerRow();
        if (row == 0)
            damagedLedger(line);
        TZW_ZKJL(dm(), row).Delete();
    }
    cs::RemovePaymentLedger(dm(), ID());
}
