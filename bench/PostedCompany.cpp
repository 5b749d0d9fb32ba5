/*
 * Fills a posted company with SQL in one transaction, apart from the two warehouses, which are
 * saved through SaveWarehouse. Items go into jc_wpinfo from a recursive number series, numbered
 * after the highest existing ID. Headers go into dbjl in bound batches of 100. Lines go into
 * dbjlsub as a cross join of every dbjl row with a series of line numbers. Both header and line
 * values are derived from the same document ID and type, so each header's total matches its lines.
 */
#include "PostedCompany.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/Warehouses.h"

#include <QSqlQuery>
#include <algorithm>

namespace bench {

PostedCompany FillPostedCompany(Tdm& dm, int lines, int items, int linesPerDocument)
{
    PostedCompany out;
    cs::TransactionGuard guard(dm);
    out.stores[0] = cs::SaveWarehouse(dm, {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});
    out.stores[1] = cs::SaveWarehouse(dm, {0, QStringLiteral("02"), QStringLiteral("门市"), {}, false});
    // On an empty table the first item ID is 1.
    const int firstItem = cs::Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_wpinfo")).toInt();
    // The series runs from 0 to items - 1 because the bound limit is items - 1. Item 0 gets number
    // W100000, and every item costs 5.
    cs::Exec(dm,
             QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                            " insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM, WP_CBJG)"
                            " select ? + i, 'W' || cast(100000 + i as varchar(10)), 'item' || cast(i as varchar(10)), '00000',"
                            " cast(10000 + i as varchar(10)), 5 from n"),
             {items - 1, firstItem});
    // Documents over the days before today: three receipts to one delivery,
    // receipts of 10 at 5 a line, deliveries of 8. The deliveries come after
    // every receipt in the posting sequence, so each finds its item in stock
    // at the average of 5 (the first line of a warehouse would cost 0).
    const QDate start = TWEXTOOL(dm).ServerDate().addDays(-1000);
    // Integer division drops leftover lines: 1005 lines at 10 a document make 100 documents and
    // 1000 lines.
    const int documents = lines / linesPerDocument;
    QSqlQuery q(dm.adoc);
    for (int from = 0; from < documents; from += 100) {
        QStringList marks;
        QVariantList values;
        for (int d = from; d < std::min(documents, from + 100); ++d) {
            // Every fourth document, starting with d = 0, is a delivery (type 21); the other three
            // are receipts (type 11).
            const bool receipt = d % 4 != 0;
            const int total = linesPerDocument * (receipt ? 50 : 40);
            marks << QStringLiteral("(?,?,?,?,?,1,?,?,?,1,1)");
            // Header ID is d + 1. The date lands d × 1000 / documents days after the start, and
            // the warehouse alternates every four documents through (d / 4) % 2.
            values << d + 1 << (receipt ? 11 : 21) << start.addDays(d * 1000 / documents) << QStringLiteral("B%1").arg(d + 1)
                   << out.stores[(d / 4) % 2] << total << total << total;
        }
        cs::Exec(q,
                 QStringLiteral("insert into dbjl (ID, DJLX, DJRQ, djbh, ckid, sh, jsje, zhje, sfje, xszkl, yczkl) values ")
                     + marks.join(QLatin1Char(',')),
                 values);
    }
    // The item is firstItem + (ID × (linesPerDocument + 7) + i) % items, so with 10 lines and 1000
    // items document 1's first line gets firstItem + 17. Posting keys are ID × 1000 + i for
    // receipts and 10^12 more for deliveries, which puts every delivery after every receipt; the
    // keys stay distinct while linesPerDocument is at most 1000.
    cs::Exec(dm,
             QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                            " insert into dbjlsub (sub_id, sub_wpid, sub_ckid, sub_fg, sub_wpsl, sub_wpdj, sub_wpje, sub_cbj,"
                            " sub_djrq, sub_djlx, sub_sh, sub_djbh, sub_blxh)"
                            " select d.ID, ? + (d.ID * ? + n.i) % ?, d.ckid, case when d.DJLX = 11 then 1 else -1 end,"
                            " case when d.DJLX = 11 then 10 else 8 end, 5, case when d.DJLX = 11 then 50 else 40 end, 5,"
                            " d.DJRQ, d.DJLX, 1, d.djbh, case when d.DJLX = 11 then 0 else 1000000000000 end + d.ID * 1000 + n.i"
                            " from dbjl d cross join n"),
             {linesPerDocument - 1, firstItem, linesPerDocument + 7, items});
    guard.commit();
    return out;
}

} // namespace bench
