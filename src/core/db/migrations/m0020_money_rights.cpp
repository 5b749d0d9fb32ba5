// Payments and transfers need a right of their own. The catalogue gains the
// transfer codes here: a company made earlier was seeded with the codes known
// then, so every row is written where it is missing, which is right for a new
// company and an upgraded one alike. Nobody loses what he could do before:
// the administrator and every operator who holds a receipt right are granted
// its payment and transfer twins (收款单查看 brings 付款单查看 and 提现或转账查看,
// 收款单修改 brings 付款单修改 and 提现或转账修改).
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/migrations/MigrationSteps.h"

#include <QSqlQuery>

namespace cs::migrations {
namespace {

struct MoneyRight {
    const char* code;
    const char* module;
    const char* description;
    int djlx;
    const char* receiptTwin; // granted to whoever holds this receipt right
};

// Written out rather than read from the live catalogue: this step must insert
// the same rows whatever the program knows later.
const MoneyRight kMoneyRights[] = {
    {"fkdcx", "采购管理", "付款单查看", 32, "skdcx"},
    {"fkdxg", "采购管理", "付款单修改", 32, "skdxg"},
    {"txzzcx", "财务管理", "提现或转账查看", 33, "skdcx"},
    {"txzzxg", "财务管理", "提现或转账修改", 33, "skdxg"},
};

// Granted as the operator's rights are read: the last row of a code wins.
bool holds(Tdm& dm, int operatorId, const QString& code)
{
    return Scalar(dm, QStringLiteral("select qxzt from SYS_CZYQXB where ryid = ? and qxmc = ? order by autoid desc limit 1"),
                  {operatorId, code})
               .toInt()
        == 1;
}

void grant(Tdm& dm, int operatorId, const MoneyRight& r)
{
    const QString code = QString::fromLatin1(r.code);
    if (Scalar(dm, QStringLiteral("select count(*) from SYS_CZYQXB where ryid = ? and qxmc = ?"), {operatorId, code}).toInt() > 0) {
        Exec(dm, QStringLiteral("update SYS_CZYQXB set qxzt = 1 where ryid = ? and qxmc = ?"), {operatorId, code});
        return;
    }
    Exec(dm, QStringLiteral("insert into SYS_CZYQXB (mk, qxmc, zymc, qxzt, ryid, djlx) values (?, ?, ?, 1, ?, ?)"),
         {QString::fromUtf8(r.module), code, QString::fromUtf8(r.description), operatorId, r.djlx});
}

} // namespace

void m0020_money_rights(Tdm& dm)
{
    for (const MoneyRight& r : kMoneyRights) {
        const QString code = QString::fromLatin1(r.code);
        if (Scalar(dm, QStringLiteral("select count(*) from sys_qxb where qxmc = ?"), {code}).toInt() == 0)
            Exec(dm, QStringLiteral("insert into sys_qxb (mkmc, qxmc, zymc, djlx) values (?, ?, ?, ?)"),
                 {QString::fromUtf8(r.module), code, QString::fromUtf8(r.description), r.djlx});
    }
    QVector<std::pair<int, bool>> operators; // autoid, administrator
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        Exec(q, QStringLiteral("select autoid, kh_no from kh_yhyinfo order by autoid"));
        while (q.next())
            operators.push_back({q.value(0).toInt(), q.value(1).toString().trimmed() == QLatin1String("00")});
    }
    for (const auto& [id, administrator] : operators)
        for (const MoneyRight& r : kMoneyRights)
            if (administrator || holds(dm, id, QString::fromLatin1(r.receiptTwin)))
                grant(dm, id, r);
}

} // namespace cs::migrations
