#pragma once
// Statements of account from the journals: the rows of one party in a period,
// in journal sequence, with running amounts still open. The running amounts
// count every row of the party up to the row, also those before the period,
// so the first line of a period carries what was open when it began.
// Receipt and payment discounts do not enter them.
#include "core/db/DataSet.h"

#include <QDate>

class Tdm;

namespace cs {

// Sales statement over cw_jcjl (customers). Fields: every column of cw_jcjl,
// the item's wp_no, wp_mc, wp_xh, wp_gg, wp_jldw (null for a receipt), and
// wskje1 = running sum(fhje − thje − skje) ("未收款金额") and
// wkpje1 = running sum(fhje − thje − kpje) ("未开票金额").
// A party id of 0 or less raises "错误:单位名称没有选择".
DataSet SalesStatement(Tdm& dm, int partyId, const QDate& from, const QDate& to);

// Purchase statement over cw_jcjl1 (suppliers), fields as above with
// wfkje1 = running sum(cgrkje − cgthje − fkje) ("未付款金额") and
// wkpje1 = running sum(cgrkje − cgthje − kpje) ("未开票金额").
DataSet PurchaseStatement(Tdm& dm, int partyId, const QDate& from, const QDate& to);

} // namespace cs
