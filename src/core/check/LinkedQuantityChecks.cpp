// Quantities one row keeps of the rows that refer to it: what invoices billed
// of a delivery or receipt line, what deliveries, receipts and returns did
// to an order line, and what was returned of a delivery line. Each is the
// sum its refresh step writes, so it must equal that sum now.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"

#include <array>

namespace cs::check {
namespace {

QString units(const char* column) { return UnitsSql(QString::fromLatin1(column)); }

// A line's figure against the sum over the rows referring to it: `refs`
// selects (id, value) of the referring rows, `kept` (id, value) of the lines
// that keep a figure other than 0; returns id, expected, found where they differ.
QString keptAgainstRefs(const QString& refs, const QString& kept)
{
    return QStringLiteral("select id, sum(e) as e, sum(f) as f from ("
                          " select id, v as e, 0 as f from (%1) r union all select id, 0, v from (%2) k) u"
                          " group by id having sum(e) <> sum(f)")
        .arg(refs, kept);
}

// sub_kpsl / sub_kpje of a delivery or receipt line: the sums of the invoice
// lines billing it (kpsub.fdhsubid).
void checkInvoiced(Tdm& dm, ProblemList& out, const char* what, const char* keptColumn, const char* invoiceColumn)
{
    const QString sql
        = QStringLiteral("select g.id, g.e, g.f, s.sub_djlx, d.djbh, w.WP_NO from (%1) g"
                         " join dbjlsub s on s.autoid = g.id left join dbjl d on d.ID = s.sub_id left join jc_wpinfo w on w.ID = s.sub_wpid"
                         " order by g.id")
              .arg(keptAgainstRefs(QStringLiteral("select fdhsubid as id, %1 as v from kpsub where fdhsubid > 0").arg(units(invoiceColumn)),
                                   QStringLiteral("select autoid as id, %1 as v from dbjlsub where %2 <> 0")
                                       .arg(units(keptColumn), QString::fromLatin1(keptColumn))));
    ForEachRow(dm, sql, {}, [&](const QSqlQuery& q) {
        out.add(kCheckInvoiced,
                QStringLiteral("%1 %2 物品 %3：%4应为 %5（开票明细合计），实为 %6")
                    .arg(KindName(q.value(3).toInt()), q.value(4).toString(), q.value(5).toString(), QString::fromUtf8(what),
                         UnitsText(UnitsOf(q.value(1))), UnitsText(UnitsOf(q.value(2)))),
                {RowName(QStringLiteral("dbjlsub"), QStringLiteral("autoid"), q.value(0))});
    });
}

// One figure of an order line and the document lines it counts.
struct OrderFigure {
    const char* name;   // as the order screens call it
    const char* column; // of xs_ddsub
    QString refs;       // (id, v): the referring rows
};

void checkOrderFigure(Tdm& dm, ProblemList& out, const OrderFigure& figure)
{
    const QString sql = QStringLiteral("select g.id, g.e, g.f, d.djlx, d.DJBH, w.WP_NO from (%1) g"
                                       " join xs_ddsub o on o.AUTOID = g.id join xs_dd d on d.ID = o.SUB_FID"
                                       " left join jc_wpinfo w on w.ID = o.SUB_WPID order by g.id")
                            .arg(keptAgainstRefs(figure.refs, QStringLiteral("select AUTOID as id, %1 as v from xs_ddsub where %2 <> 0")
                                                                  .arg(units(figure.column), QString::fromLatin1(figure.column))));
    ForEachRow(dm, sql, {}, [&](const QSqlQuery& q) {
        out.add(kCheckOrders,
                QStringLiteral("%1 %2 物品 %3：%4应为 %5，实为 %6")
                    .arg(KindName(q.value(3).toInt()), q.value(4).toString(), q.value(5).toString(), QString::fromUtf8(figure.name),
                         UnitsText(UnitsOf(q.value(1))), UnitsText(UnitsOf(q.value(2)))),
                {RowName(QStringLiteral("xs_ddsub"), QStringLiteral("AUTOID"), q.value(0))});
    });
}

} // namespace

void CheckInvoicedQuantities(Tdm& dm, ProblemList& out)
{
    checkInvoiced(dm, out, "已开票数量", "sub_kpsl", "KPSL");
    checkInvoiced(dm, out, "已开票金额", "sub_kpje", "KPJE");
}

// The figures posting and saving keep (OrderFulfilment): delivered or
// received by every delivery and receipt line naming the order line, the
// same counting posted lines only, returned by posted returns naming it,
// received for a sales order line by posted purchase receipts, and ordered
// for it by approved purchase orders. SUB_THSL is left out: it follows only
// the repair command of the order query, never a document.
void CheckOrderFigures(Tdm& dm, ProblemList& out)
{
    const QString quantity = units("s.sub_wpsl");
    const std::array<OrderFigure, 5> figures = {{
        {"发货/入库数量", "SUB_FHSL",
         QStringLiteral("select s.sub_ddsubid as id, %1 as v from dbjlsub s where s.sub_ddsubid > 0 and s.sub_djlx in (21, 11)").arg(quantity)},
        {"已过账发货/入库数量", "sub_sjfhsl",
         QStringLiteral("select s.sub_ddsubid as id, %1 as v from dbjlsub s where s.sub_ddsubid > 0 and s.sub_djlx in (21, 11)"
                        " and s.sub_sh = 1")
             .arg(quantity)},
        {"已过账退货数量", "sub_sjthsl",
         QStringLiteral("select s.sub_ddsubid as id, %1 as v from dbjlsub s where s.sub_ddsubid > 0 and s.sub_djlx = 22 and s.sub_sh = 1")
             .arg(quantity)},
        {"采购入库数量", "sub_cgrksl",
         QStringLiteral("select s.sub_xsddsubid as id, %1 as v from dbjlsub s where s.sub_xsddsubid > 0 and s.sub_djlx = 11 and s.sub_sh = 1")
             .arg(quantity)},
        {"采购订货数量", "sub_cgddsl",
         QStringLiteral("select p.sub_xsddsubid as id, %1 as v from xs_ddsub p join xs_dd h on h.ID = p.SUB_FID"
                        " where p.sub_xsddsubid > 0 and h.shzt = 1")
             .arg(units("p.SUB_DDSL"))},
    }};
    for (const OrderFigure& f : figures)
        checkOrderFigure(dm, out, f);

    // A delivery line's sub_thsl: every return line made from it, posted or not.
    const QString sql
        = QStringLiteral("select g.id, g.e, g.f, d.djbh, w.WP_NO from (%1) g"
                         " join dbjlsub s on s.autoid = g.id left join dbjl d on d.ID = s.sub_id left join jc_wpinfo w on w.ID = s.sub_wpid"
                         " where s.sub_djlx = 21 order by g.id")
              .arg(keptAgainstRefs(
                  QStringLiteral("select r.sub_xsddsubid as id, %1 as v from dbjlsub r where r.sub_xsddsubid > 0 and r.sub_djlx = 22")
                      .arg(units("r.sub_wpsl")),
                  QStringLiteral("select autoid as id, %1 as v from dbjlsub where sub_thsl <> 0 and sub_djlx = 21").arg(units("sub_thsl"))));
    ForEachRow(dm, sql, {}, [&](const QSqlQuery& q) {
        out.add(kCheckOrders,
                QStringLiteral("销售出库单 %1 物品 %2：退货数量应为 %3（退货明细合计），实为 %4")
                    .arg(q.value(3).toString(), q.value(4).toString(), UnitsText(UnitsOf(q.value(1))), UnitsText(UnitsOf(q.value(2)))),
                {RowName(QStringLiteral("dbjlsub"), QStringLiteral("autoid"), q.value(0))});
    });
}

} // namespace cs::check
