#pragma once
// Checks on what enters a money command from a screen, the command line or a
// script: amounts that fit their numeric(18,4) column, texts within their
// width, and accounts and parties that exist. Each refusal names the field in
// Chinese and is raised before anything is written.
#include <QString>

class Tdm;

namespace cs {

enum class AmountSign {
    Positive,    // greater than 0
    NotNegative, // 0 or more
    Any,         // any sign
};

// `value` rounded to 4 decimals; refuses a value that is not a finite number,
// too large for its column, or of the wrong sign ("<field>不能为零",
// "<field>不能为负数").
double CheckAmount(double value, const QString& field, AmountSign sign);
// Refuses a text longer than `width` characters ("<field>不能超过N个字").
void CheckText(const QString& text, const QString& field, int width);
// Refuses an account id that jc_zkinfo does not hold ("<field>不存在").
void RequireAccount(Tdm& dm, int accountId, const QString& field);
// Refuses a party id that jc_dwinfo does not hold ("单位不存在").
void RequireParty(Tdm& dm, int partyId);
// Refuses a party that is a category (a "*" row with sub-entries), which
// holds no balance of its own: "<field> <name> 是类别(有下级单位)，不能用在单据上".
void RefuseCategoryParty(Tdm& dm, int partyId, const QString& field);

} // namespace cs
