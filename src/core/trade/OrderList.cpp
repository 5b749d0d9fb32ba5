/*
 * Builds the order search as one SQL text with positional parameters: every XS_DD row joined to
 * its party and warehouse names, with display texts for state, kind, approval and arrival,
 * filtered by date range and party name and then by kind and completion state. Each condition that
 * takes a value appends its value to `params` right after adding its placeholder, so the two stay
 * in the same order.
 */
#include "core/trade/OrderList.h"

#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

DataSet FindOrders(Tdm& dm, const OrderSearch& s)
{
    QString sql = QStringLiteral("select a.*, c.ck_mc, b.dw_mc,"
                                 " case when a.DJZT = 1 then '是' else '否' end as djzt_c,"
                                 " case a.djlx when 1 then '销售订单' when 2 then '采购订单' else '' end as djlx_c,"
                                 " case when a.shzt = 1 then '已审' else '未审' end as shzt_c,"
                                 " case when a.rkzt = 1 then '已到货' else '末到货' end as rkzt_c"
                                 " from XS_DD a left join jc_dwinfo b on a.DWID = b.id"
                                 " left join jc_ckinfo c on a.CKID = c.id"
                                 " where a.DJRQ >= ? and a.DJRQ < ? and coalesce(b.dw_mc, '') like ?");
    // The upper bound is the day after `to` compared with "<", so an order stamped at any time on
    // the last day is still found. The name pattern wraps the trimmed text in %, so empty text
    // matches every name, and coalesce lets an order without a party match ''.
    QVariantList params{s.from.toString(Qt::ISODate), s.to.addDays(1).toString(Qt::ISODate),
                        QStringLiteral("%") + s.partyText.trimmed() + QStringLiteral("%")};
    // A kind of 0 or below adds "djlx > 0", which leaves out rows whose djlx is 0, null or
    // negative.
    if (s.kind > 0) {
        sql += QStringLiteral(" and a.djlx = ?");
        params << s.kind;
    } else {
        sql += QStringLiteral(" and a.djlx > 0");
    }
    // Completed reads a null DJZT as 0, while Open compares DJZT = 0 directly, so a null row is in
    // neither filtered list.
    if (s.state == OrderSearch::State::Completed)
        sql += QStringLiteral(" and coalesce(a.DJZT, 0) = 1");
    else if (s.state == OrderSearch::State::Open)
        sql += QStringLiteral(" and a.DJZT = 0");
    sql += QStringLiteral(" order by a.DJRQ, a.ID");
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows, sql, params);
    // The tick is the list's own: never read from the table.
    const int chk = rows.fieldIndex(QStringLiteral("chk"));
    // The loop runs only when the result has a chk column; when it has none, fieldIndex gives -1
    // and no row is touched.
    for (int r = 0; chk >= 0 && r < rows.recordCount(); ++r)
        rows.setValue(r, chk, 0);
    return rows;
}

} // namespace cs
