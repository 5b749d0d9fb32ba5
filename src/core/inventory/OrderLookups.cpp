/*
 * Answers order look-ups with single scalar queries. The two line finders share OpenLineSql with
 * the fulfilment code, so "open" means the same there and here. VirtualStockQuantity adds several
 * per-item sums into one projected quantity. No matching row yields 0 through QVariant's
 * conversion.
 */
#include "core/inventory/OrderLookups.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/OrderFulfilment.h"

namespace cs {

// Open: the outstanding quantity (ordered − delivered + returned) is above 0,
// compared exactly on both backends (trade/OrderFulfilment.h). A line without
// a due date comes last on both backends.
int FindOpenOrderLine(Tdm& dm, int partyId, int itemId)
{
    // Sorting by "(jhrq is null)" puts false before true, so dated lines come before undated ones;
    // AUTOID breaks ties between equal dates. The open test uses the default columns SUB_FHSL and
    // SUB_THSL, read from the view.
    return Scalar(dm,
                      QStringLiteral("select AUTOID from VIEW_xsdd where DWID = ? and SUB_WPID = ? and DJZT = 0 and djlx = ? and ")
                          + OpenLineSql() + QStringLiteral(" order by (jhrq is null), jhrq, AUTOID limit 1"),
                      {partyId, itemId, code(OrderKind::Sales)})
        .toInt();
}

int FirstOpenSalesOrderLine(Tdm& dm, int itemId)
{
    // Works on the line table directly. It keeps lines of sales orders that are open (DJZT 0) with
    // shzt 1, and sorts by the line's own due date.
    return Scalar(dm,
                      QStringLiteral("select AUTOID from xs_ddsub where SUB_WPID = ? and ") + OpenLineSql()
                          + QStringLiteral(" and SUB_FID in (select ID from xs_dd where djlx = ? and DJZT = 0 and shzt = 1)"
                                           " order by (sub_jhrq is null), sub_jhrq, AUTOID limit 1"),
                      {itemId, code(OrderKind::Sales)})
        .toInt();
}

double VirtualStockQuantity(Tdm& dm, int itemId)
{
    // Built once and then reused. Each figure sits in its own left-joined subquery, so an item
    // with no rows there adds 0 through coalesce. Example: on hand 100, open sales 30, open
    // purchase 20 and every other part empty gives 100 − 30 + 20 = 90.
    static const QString sql = QStringLiteral(
        "select coalesce(b.zsl, 0) - coalesce(c.xsddsl, 0) + coalesce(d.cgddsl, 0) - coalesce(e.xqsl, 0) + coalesce(e.qlsl, 0)"
        " + coalesce(c.sub_scsl, 0) - coalesce(f.sub_ecgsl, 0) + coalesce(g.sub_lysl, 0) - coalesce(h.sub_wgsl, 0) as ynsl"
        " from jc_wpinfo a"
        " left join (select sub_wpid, sum(sub_wpsl * sub_fg) as zsl from view_crjl group by sub_wpid) b"
        "   on a.id = b.sub_wpid"
        " left join (select sub_wpid, sum(sub_ddsl - sub_fhsl + sub_thsl) as xsddsl, sum(sub_scsl) as sub_scsl from xs_ddsub"
        "   where sub_fid in (select id from xs_dd where djzt = 0) and sub_flg = -1 group by sub_wpid) c on c.sub_wpid = a.id"
        " left join (select sub_wpid, sum(sub_ddsl - sub_fhsl + sub_thsl) as cgddsl from xs_ddsub"
        "   where sub_fid in (select id from xs_dd where djzt = 0) and sub_flg = 1 group by sub_wpid) d on d.sub_wpid = a.id"
        " left join %1 e on a.id = e.subwpid"
        " left join (select sub_wpid, sum(sub_ddsl1) as sub_ecgsl from xs_ddsub where sub_mrp = 1 group by sub_wpid) f"
        "   on a.id = f.sub_wpid"
        " left join (select sub_wpid, sum(sub_wpsl) as sub_lysl from dbjlsub where sub_id in (select id from dbjl where djlx = %2)"
        "   group by sub_wpid) g on a.id = g.sub_wpid"
        " left join (select sub_wpid, sum(sub_wpsl) as sub_wgsl from dbjlsub"
        "   where sub_id in (select id from dbjl where djlx = %3 and crlx = 1) group by sub_wpid) h on a.id = h.sub_wpid"
        " where a.id = ?");
    // The order material lists come with the requirement run; until they
    // exist they take nothing from the projection.
    const QString bom = !CatalogTable(dm, QStringLiteral("xsddbom")).isEmpty()
        ? QStringLiteral("(select subwpid, sum(xqsl) as xqsl, sum(qlsl) as qlsl from xsddbom where djzt = 1 group by subwpid)")
        : QStringLiteral("(select 0 as subwpid, 0 as xqsl, 0 as qlsl where 1 = 0)");
    // The table check runs on each call, so %1 is filled per call. Without xsddbom, an empty
    // subquery with the same three column names keeps the join valid. %2 and %3 take the two
    // document types in order, and an unknown item gives no row and so 0.
    return Scalar(dm, sql.arg(bom).arg(code(DocType::ProductionIssue)).arg(code(DocType::OtherReceipt)), {itemId})
        .toDouble();
}

} // namespace cs
