/*
 * Validators that raise an error naming the field and otherwise return nothing. The exception is
 * CheckAmount, which returns the rounded amount. The account and party checks each run one count
 * query.
 */
#include "core/money/MoneyInput.h"

#include "core/db/Sql.h"
#include "core/base/Errors.h"
#include "core/parties/PartyQueries.h"
#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

double CheckAmount(double value, const QString& field, AmountSign sign)
{
    // numeric(18,4): 14 digits before the point.
    if (!std::isfinite(value) || std::fabs(value) >= 1e14)
        RaiseError(QStringLiteral("%1不是有效的金额").arg(field));
    // Sign and zero are judged after rounding: -0.00004 rounds to 0, so NotNegative accepts it as
    // 0 and Positive refuses it as zero.
    const double rounded = RoundHalfAway(value, 4);
    if (rounded < 0 && sign != AmountSign::Any)
        RaiseError(QStringLiteral("%1不能为负数").arg(field));
    if (rounded == 0 && sign == AmountSign::Positive)
        RaiseError(QStringLiteral("%1不能为零").arg(field));
    return rounded;
}

void CheckText(const QString& text, const QString& field, int width)
{
    // QString::size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() > width)
        RaiseError(QStringLiteral("%1不能超过%2个字").arg(field).arg(width));
}

void RequireAccount(Tdm& dm, int accountId, const QString& field)
{
    if (Scalar(dm, QStringLiteral("select count(*) from jc_zkinfo where ID = ?"), {accountId}).toInt() == 0)
        RaiseError(QStringLiteral("%1不存在").arg(field));
}

void RequireParty(Tdm& dm, int partyId)
{
    if (Scalar(dm, QStringLiteral("select count(*) from jc_dwinfo where ID = ?"), {partyId}).toInt() == 0)
        RaiseError(QStringLiteral("单位不存在"));
}

void RefuseCategoryParty(Tdm& dm, int partyId, const QString& field)
{
    if (IsPartyCategory(dm, partyId))
        RaiseError(QStringLiteral("%1 %2 是类别(有下级单位)，不能用在单据上").arg(field, PartyNameOf(dm, partyId)));
}

} // namespace cs
