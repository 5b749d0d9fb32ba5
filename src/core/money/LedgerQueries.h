#pragma once
// Reading the receivable/payable ledgers: totals, the party summary of
// "账款明细" and "应收应付账款", and a party's detail with its running balance.
// Every amount is a sum over the ledger rows, exact to 4 decimals; nothing is
// stored but the detail's row positions.
#include "core/db/DataSet.h"

#include <QString>

class Tdm;

namespace cs {

// zw_zwjl (by documents) or zw_zwjlf (by invoices).
enum class LedgerBook { Documents, Invoices };

// Receivable of all customers, sum(zjje − jsje) over parties of kind "K", and
// payable of all suppliers, sum(jsje − zjje) over kind "G", by documents.
double ReceivableTotal(Tdm& dm);
double PayableTotal(Tdm& dm);

// The parties directly under `parentCode` ("00000" for the top level), in code
// order, limited to `kind` ("K" or "G") unless it is empty. Fields: ID, dw_no,
// dw_mc, dw_lxr, dw_lxdh, dw_lx, dw_sjbm, dw_bcbm, dw_SFXJ ("*" marks a group
// with parties under it), dw_hsf, ysje (receivable of a customer) and yfje
// (payable of a supplier); both are null for a party without ledger rows.
DataSet LedgerSummary(Tdm& dm, LedgerBook book, const QString& parentCode, const QString& kind = {});

// Numbers the party's zw_zwjl rows 1, 2, 3 … in xh by date, then AUTOID, as
// the summary does before it opens a detail. Only positions that changed are
// written, so opening an unchanged party again writes nothing. One transaction.
void NumberPartyLedger(Tdm& dm, int partyId);

// The party's rows by date, then AUTOID. Fields: AUTOID, DJRQ, DJBH, ZY, ZJJE,
// JSJE, DJLX, DJID, DWID, xh (the row's position in this order) and ye, the
// running balance after the row: receivable sum(zjje − jsje) for a party of
// any kind but "G", payable sum(jsje − zjje) for a supplier. The last row's ye
// is the party's balance.
DataSet PartyLedgerDetail(Tdm& dm, LedgerBook book, int partyId);

} // namespace cs
