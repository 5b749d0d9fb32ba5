/*
 * Read-only queries behind the invoice screens. Each builds its SQL and opens it into a DataSet
 * through TWEXTOOL::OpenSql, with the values bound to the "?" placeholders in order.
 */
#include "core/trade/InvoiceQueries.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/LedgerSql.h"

namespace cs {

DataSet InvoiceSourceLines(Tdm& dm, bool sales, int partyId)
{
    // Sales invoices bill deliveries and purchase invoices bill receipts; their codes select the
    // lines.
    const int kind = code(sales ? DocType::SalesDelivery : DocType::PurchaseReceipt);
    // Only posted lines (sub_sh = 1) with something left are listed, a null sub_kpsl counting as
    // 0: sub_wpsl 10 with sub_kpsl null gives kpsl 10, and sub_kpsl 10 drops the line. autoid ends
    // the sort so equal dates and numbers keep a fixed order.
    const QString sql = QStringLiteral(
        "select 0 as sub_chk, a.autoid, a.sub_id, a.djbh, a.DJRQ as djrq, a.sub_wpid, a.sub_wpsl - coalesce(a.sub_kpsl, 0) as kpsl,"
        " a.sub_wpsl, a.sub_kpsl, a.sub_wpdj, a.sub_wpje, a.sub_sl, a.sub_bhsdj,"
        " b.WP_NO as wp_no, b.WP_MC as wp_mc, b.WP_XH as wp_xh, b.WP_GG as wp_gg, b.WP_JLDW as wp_jldw"
        " from view_crjl a left join jc_wpinfo b on a.sub_wpid = b.ID"
        " where a.DJLX = ? and a.DWID = ? and a.sub_wpsl - coalesce(a.sub_kpsl, 0) > 0 and a.sub_sh = 1"
        " order by a.DJRQ, a.djbh, a.sub_xh1, a.autoid");
    DataSet out;
    TWEXTOOL(dm).OpenSql(out, sql, {kind, partyId});
    return out;
}

DataSet InvoiceList(Tdm& dm, bool sales, const QDate& from, const QDate& to)
{
    DataSet out;
    // Both bounds are inclusive, and lx picks the kind.
    TWEXTOOL(dm).OpenSql(out,
                      QStringLiteral("select a.*, b.dw_no, b.dw_mc from KP a left join jc_dwinfo b on a.DWID = b.ID"
                                     " where a.KPRQ >= ? and a.KPRQ <= ? and a.lx = ? order by a.KPRQ, a.ID"),
                      {from, to, sales ? QStringLiteral("X") : QStringLiteral("C")});
    return out;
}

DataSet UninvoicedSummary(Tdm& dm, bool sales, const QString& search)
{
    // Sales read cw_jcjl with deliveries less returns; purchases read cw_jcjl1 with receipts less
    // purchase returns.
    const QString table = sales ? QStringLiteral("cw_jcjl") : QStringLiteral("cw_jcjl1");
    const QString sold = sales ? QStringLiteral("fhje - thje") : QStringLiteral("cgrkje - cgthje");
    // The remainder is summed as one expression, and that same text is used in the select and in
    // the having clause.
    const QString left = ExactSumSql(dm.backend(), sold + QStringLiteral(" - kpje"));
    // %1 is the table, %2 the net sum, %3 the invoiced sum, %4 the remainder. The having clause
    // keeps only parties with more than 0 left: 100 delivered, 10 returned and 60 invoiced give
    // sxje 90, kpje 60, wkpje 30. %5 filters on the joined party row, so a search drops parties
    // without a jc_dwinfo row.
    const QString sql = QStringLiteral("select a.dwid, b.dw_no, b.dw_mc, a.sxje, a.kpje, a.wkpje from"
                                       " (select dwid, %2 as sxje, %3 as kpje, %4 as wkpje from %1"
                                       "  group by dwid having %4 > 0) a"
                                       " left join jc_dwinfo b on a.dwid = b.ID%5 order by b.dw_bcbm, a.dwid")
                            .arg(table, ExactSumSql(dm.backend(), sold), ExactSumSql(dm.backend(), QStringLiteral("kpje")), left,
                                 search.isEmpty() ? QString() : QStringLiteral(" where b.dw_no like ? or b.dw_mc like ?"));
    QVariantList params;
    // The two parameters exist only when the where text was added, and they wrap the search in "%"
    // for a substring match on number or name.
    if (!search.isEmpty())
        params << QStringLiteral("%") + search + QStringLiteral("%") << QStringLiteral("%") + search + QStringLiteral("%");
    DataSet out;
    TWEXTOOL(dm).OpenSql(out, sql, params);
    return out;
}

} // namespace cs
