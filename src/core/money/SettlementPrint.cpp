/*
 * Builds the print data for a stored receipt or payment. LoadSettlement supplies the header and
 * refuses an unknown ID. The party's code and name, the posted state and the lines each come from
 * their own query, and the balance comes from PartyBalance.
 */
#include "core/money/SettlementPrint.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/money/PartyBalances.h"
#include "core/system/tdblink.h"
#include "core/money/Settlements.h"
#include "core/text/CapitalAmount.h"
#include "core/base/NumberText.h"

#include <QSqlQuery>

namespace cs {

QString SettlementTemplateName(int kind)
{
    return kind == code(DocType::Receipt) ? QStringLiteral("收款单.rmf") : QStringLiteral("付款单.rmf");
}

SettlementPrint SettlementPrintData(Tdm& dm, int id)
{
    const SettlementDraft d = LoadSettlement(dm, id);
    SettlementPrint out;
    out.templateName = SettlementTemplateName(d.kind);
    QVariantMap& v = out.data.variables;
    QSqlQuery party(dm.adoc);
    Exec(party, QStringLiteral("select dw_no, dw_mc from jc_dwinfo where ID = ?"), {d.partyId});
    // Without a jc_dwinfo row, the two party variables are left out rather than set empty.
    if (party.next()) {
        v.insert(QStringLiteral("单位编号"), party.value(0).toString());
        v.insert(QStringLiteral("单位名称"), party.value(1).toString());
    }
    v.insert(QStringLiteral("公司名称"), CompanyHeading(dm));
    v.insert(QStringLiteral("单据编号"), d.number);
    v.insert(QStringLiteral("登记日期"), d.date);
    v.insert(QStringLiteral("备注"), d.remark);
    v.insert(QStringLiteral("制单人"), d.maker);
    v.insert(QStringLiteral("状态"),
             Scalar(dm, QStringLiteral("select SH from sfd where ID = ?"), {id}).toInt() == 1 ? QStringLiteral("已审")
                                                                                              : QStringLiteral("未审"));
    PrintRows rows;
    double total = 0;
    QSqlQuery q(dm.adoc);
    // The left join keeps a line whose account row is missing; its 账户名称 is then empty.
    Exec(q,
         QStringLiteral("select a.zk_mc, l.sub_sfje, l.sub_bz from sfdsub l left join jc_zkinfo a on a.ID = l.sub_zkid"
                        " where l.sub_fid = ? order by l.autoid"),
         {id});
    while (q.next()) {
        const double amount = q.value(1).toDouble();
        total += amount;
        // rows.size() is read before the push, so 序号 runs 1, 2, 3 in line order.
        rows.push_back({{QStringLiteral("序号"), int(rows.size()) + 1},
                        {QStringLiteral("账户名称"), q.value(0).toString()},
                        {QStringLiteral("金额"), amount},
                        {QStringLiteral("备注"), q.value(2).toString()}});
    }
    // Rounding clears the error of adding doubles: 0.1 + 0.2 sums to 0.30000000000000004 and
    // prints as 0.3. Neither the total nor 大写 deducts the discount.
    total = RoundHalfAway(total, 4);
    out.data.tables.insert(QStringLiteral("明细"), rows);
    v.insert(QStringLiteral("合计金额"), total);
    v.insert(QStringLiteral("优惠金额"), d.discount);
    v.insert(QStringLiteral("大写"), CapitalAmount(total));
    // The balance is the party's current one, so it includes documents written after this one.
    v.insert(QStringLiteral("余额"), cs::PartyBalance(dm, d.partyId));
    return out;
}

} // namespace cs
