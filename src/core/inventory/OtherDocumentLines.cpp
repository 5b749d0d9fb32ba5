/*
 * Fills in the values that other receipt, other issue, overflow and loss lines take beyond the
 * grid, and answers three look-ups those screens make: the warehouse holding an item's stock, a
 * sales order line's outstanding quantity, and the in/out types of a kind. Each function reads
 * through the given Tdm and keeps no state between calls.
 */
#include "core/inventory/OtherDocumentLines.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/TWEXTOOL.h"
#include "core/base/NumberText.h"

#include <QSqlQuery>

namespace cs {

void ApplyOtherDocumentRules(Tdm& dm, int type, QVector<DocumentLine>& lines)
{
    switch (static_cast<DocType>(type)) {
    case DocType::OtherReceipt:
    case DocType::OtherIssue:
        for (DocumentLine& l : lines)
            l.costPrice = l.price;
        return;
    case DocType::Overflow:
    case DocType::Loss:
        for (DocumentLine& l : lines) {
            // One query per line reads the item's WP_CBJG, which becomes the line's reference
            // price.
            const double itemCost = Scalar(dm, QStringLiteral("select WP_CBJG from jc_wpinfo where ID = ?"), {l.itemId}).toDouble();
            l.referencePrice = itemCost;
            // Only a loss takes that cost as its price, so its amount is cost-based; an overflow
            // keeps the grid price.
            if (type == code(DocType::Loss))
                l.price = itemCost;
            // Rounded half away from zero to four places, e.g. quantity 3 at price 2.5 gives 7.5.
            l.amount = RoundHalfAway(l.quantity * l.price, 4);
            l.warehouseId = 0; // the header's
        }
        return;
    default: return;
    }
}

int StockedWarehouse(Tdm& dm, int itemId)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q,
         QStringLiteral("select sub_ckid, sum(sub_wpsl * sub_fg) from dbjlsub where sub_wpid = ? and sub_sh = 1"
                        " group by sub_ckid order by sub_ckid"),
         {itemId});
    // The sum is each posted line's quantity signed by sub_fg, so it is net stock per warehouse.
    int found = 0;
    // Rows arrive in ascending warehouse id and each positive one overwrites found, so stock in
    // warehouses 2 and 5 yields 5.
    while (q.next())
        if (q.value(1).toDouble() > 0)
            found = q.value(0).toInt();
    return found;
}

double OutstandingOrderQuantity(Tdm& dm, int orderLineId)
{
    // A non-positive id means no order line and gives 0 without a query.
    if (orderLineId <= 0)
        return 0;
    return Scalar(dm, QStringLiteral("select SUB_DDSL - SUB_FHSL + SUB_THSL from xs_ddsub where AUTOID = ?"), {orderLineId}).toDouble();
}

DataSet InOutTypesOf(Tdm& dm, const QString& kindCode)
{
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows, QStringLiteral("select id, crlx from JC_QTCRLX where djlb = ? order by id"), {kindCode});
    return rows;
}

} // namespace cs
