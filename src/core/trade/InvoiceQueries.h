#pragma once
// What the invoice screens list: the source lines a new invoice may bill,
// the invoices of a period, and per party what was sold or bought and not
// yet invoiced. Amounts are exact to the stored 4 decimals.
#include "core/db/DataSet.h"

#include <QDate>

class Tdm;

namespace cs {

// "选单" / "选择": the party's posted lines of deliveries (sales) or receipts
// (purchase) not fully invoiced, by document date and number. Fields: sub_chk
// (0, the dialog's tick), autoid,
// sub_id, djbh, djrq, sub_wpid, kpsl (the quantity not yet invoiced),
// sub_wpsl, sub_kpsl, sub_wpdj, sub_wpje, sub_sl, sub_bhsdj, wp_no, wp_mc,
// wp_xh, wp_gg, wp_jldw.
DataSet InvoiceSourceLines(Tdm& dm, bool sales, int partyId);

// "开票信息": the invoices of one kind dated `from` to `to`, by date and ID.
// Fields: all kp columns, dw_no, dw_mc.
DataSet InvoiceList(Tdm& dm, bool sales, const QDate& from, const QDate& to);

// "未开票信息" (sales, over cw_jcjl) and "进项发票汇总表" (purchase, over
// cw_jcjl1): per party with something left, fields dwid, dw_no, dw_mc,
// sxje (sold, or bought, net of returns), kpje (invoiced) and wkpje (not yet
// invoiced), by party code. "查找" keeps the parties whose number or name
// contains `search`.
DataSet UninvoicedSummary(Tdm& dm, bool sales, const QString& search = {});

} // namespace cs
