#include "core/frame/SharedLookups.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/OrderFulfilment.h"
#include "core/money/LedgerSql.h"
#include "core/text/NumberText.h"

namespace {

// The look-ups read tables that later parts of the schema bring; before they
// exist there is nothing to find.
bool have(Tdm& dm, std::initializer_list<const char*> tables)
{
    for (const char* t : tables)
        if (cs::CatalogTable(dm, QString::fromLatin1(t)).isEmpty())
            return false;
    return true;
}

// What a party's rows add up to from its side: the receivable of a customer
// (kind "K"), the payable of any other party. Exact to the stored decimals.
QString balanceSum(Tdm& dm, int partyId)
{
    const QString kind = cs::Scalar(dm, QStringLiteral("select dw_lx from jc_dwinfo where id = ?"), {partyId}).toString().trimmed();
    const QString sum
        = cs::ExactSumSql(dm.backend(), kind == QLatin1String("K") ? QStringLiteral("zjje - jsje") : QStringLiteral("jsje - zjje"));
    return QStringLiteral("coalesce(%1, 0)").arg(sum);
}

} // namespace

double PartyBalance(Tdm& dm, int partyId)
{
    if (!have(dm, {"jc_dwinfo", "zw_zwjl"}))
        return 0;
    return cs::Scalar(dm, QStringLiteral("select %1 from zw_zwjl where dwid = ?").arg(balanceSum(dm, partyId)), {partyId}).toDouble();
}

double PartyBalanceBefore(Tdm& dm, int partyId, int documentId)
{
    if (!have(dm, {"jc_dwinfo", "zw_zwjl"}))
        return 0;
    // The document's own row: the first of a stock document with this id
    // (receipts, payments and opening rows are not
    // documents of this kind). Without one, A = 0 and only the opening counts.
    const int first
        = cs::Scalar(dm,
                     QStringLiteral("select autoid from zw_zwjl where djlx <> ? and djlx <> ? and djlx <> ?"
                                    " and djid = ? order by autoid limit 1"),
                     {cs::code(cs::DocType::Receipt), cs::code(cs::DocType::Payment), cs::code(cs::DocType::OpeningBalance), documentId})
              .toInt();
    const QString sum = balanceSum(dm, partyId);
    const double before
        = cs::Scalar(dm, QStringLiteral("select %1 from zw_zwjl where autoid < ? and dwid = ? and djid <> 0").arg(sum), {first, partyId})
              .toDouble();
    const double opening = cs::Scalar(dm, QStringLiteral("select %1 from zw_zwjl where djlx = ? and dwid = ?").arg(sum),
                                      {cs::code(cs::DocType::OpeningBalance), partyId})
                               .toDouble();
    return cs::RoundHalfAway(opening + before, 4);
}

// Open: the outstanding quantity (ordered − delivered + returned) is above 0,
// compared exactly on both backends (inventory/OrderFulfilment.h). A line without
// a due date comes last on both backends.
int FindOpenOrderLine(Tdm& dm, int partyId, int itemId)
{
    return cs::Scalar(dm,
                      QStringLiteral("select AUTOID from VIEW_xsdd where DWID = ? and SUB_WPID = ? and DJZT = 0 and djlx = ? and ")
                          + cs::OpenLineSql() + QStringLiteral(" order by (jhrq is null), jhrq, AUTOID limit 1"),
                      {partyId, itemId, cs::code(cs::OrderKind::Sales)})
        .toInt();
}

int FirstOpenSalesOrderLine(Tdm& dm, int itemId)
{
    return cs::Scalar(dm,
                      QStringLiteral("select AUTOID from xs_ddsub where SUB_WPID = ? and ") + cs::OpenLineSql()
                          + QStringLiteral(" and SUB_FID in (select ID from xs_dd where djlx = ? and DJZT = 0 and shzt = 1)"
                                           " order by (sub_jhrq is null), sub_jhrq, AUTOID limit 1"),
                      {itemId, cs::code(cs::OrderKind::Sales)})
        .toInt();
}

// The latest order by date (an order without a date last), or the latest
// document by key.
int LastWarehouseOfType(Tdm& dm, int documentType)
{
    const bool order = documentType == cs::code(cs::DocType::SalesOrder) || documentType == cs::code(cs::DocType::PurchaseOrder);
    const QString sql = order ? QStringLiteral("select CKID from xs_dd where djlx = ? order by (DJRQ is null), DJRQ desc, ID desc limit 1")
                              : QStringLiteral("select ckid from dbjl where djlx = ? order by id desc limit 1");
    return cs::Scalar(dm, sql, {documentType}).toInt();
}

int WarehouseIdByName(Tdm& dm, const QString& name)
{
    if (name.isEmpty() || !have(dm, {"jc_ckinfo"}))
        return 0;
    return cs::Scalar(dm, QStringLiteral("select id from jc_ckinfo where ck_mc = ? order by id limit 1"), {name}).toInt();
}

double LastCustomerPrice(Tdm& dm, int partyId, int itemId)
{
    // On one date the record written last wins.
    return cs::Scalar(dm, QStringLiteral("select wpdj from jc_khwpzl where wpid = ? and dwid = ? order by djrq desc, id desc limit 1"),
                      {itemId, partyId})
        .toDouble();
}

double VirtualStockQuantity(Tdm& dm, int itemId)
{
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
    if (!have(dm, {"jc_wpinfo", "view_crjl", "xs_dd", "xs_ddsub", "dbjl", "dbjlsub"}))
        return 0;
    // The order material lists come with the requirement run; until they
    // exist they take nothing from the projection.
    const QString bom = have(dm, {"xsddbom"})
        ? QStringLiteral("(select subwpid, sum(xqsl) as xqsl, sum(qlsl) as qlsl from xsddbom where djzt = 1 group by subwpid)")
        : QStringLiteral("(select 0 as subwpid, 0 as xqsl, 0 as qlsl where 1 = 0)");
    return cs::Scalar(dm, sql.arg(bom).arg(cs::code(cs::DocType::ProductionIssue)).arg(cs::code(cs::DocType::OtherReceipt)), {itemId})
        .toDouble();
}
