#pragma once
// Opening receivables and payables ("初始应收" / "初始应付"): a party's
// opening balance is its zw_zwjl row of kind 0 with DJID 0, the receivable in
// ZJJE and the payable in JSJE, both as entered.
#include "core/db/DataSet.h"

#include <QString>

class Tdm;

namespace cs {

// The parties of `kind` ("K" customers, "G" suppliers) directly under
// `parentCode`, in code order, each with its opening row when it has one.
// Fields: ID, dw_no, dw_mc, dw_lxr, dw_lxdh, dw_lx, dw_sjbm, dw_bcbm, dw_SFXJ
// ("*" marks a group to drill into), and autoid, djrq, zjje ("应收金额"),
// jsje ("应付金额"), zy, djbh of the opening row (null without one).
DataSet OpeningBalanceList(Tdm& dm, const QString& kind, const QString& parentCode = QStringLiteral("00000"));

// "应收应付登记": sets the party's opening receivable and payable in one
// transaction. The existing opening row is updated (it keeps its summary),
// otherwise a new one is written; it is dated today (ServerDate). A row with
// both amounts 0 stays. Should a party have several opening rows, the first
// takes the amounts and the others are removed, so the party's opening is
// what was entered. An unknown party raises "错误:单位不存在".
void SaveOpeningBalance(Tdm& dm, int partyId, double receivable, double payable);

} // namespace cs
