/*
 * Reads and writes opening stock. OpeningStockLevel lists one level of the item tree joined to its
 * opening lines, and HasSubItems tells whether a level lies below a code. EnterOpeningStock checks
 * an entry with CheckStockNumber and the existence tests. Then, in one transaction, it reuses or
 * creates the warehouse's opening document and the item's line, and hands the line to SaveLine.
 */
#include "core/inventory/OpeningStock.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/DocumentTypes.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/LineSteps.h"
#include "core/system/Numbering.h"
#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

DataSet OpeningStockLevel(Tdm& dm, int warehouseId, const QString& parentCode)
{
    DataSet rows;
    // The warehouse id is bound twice: 0 makes the first test true and keeps lines of every
    // warehouse, while any other value keeps that warehouse's lines only. The left join keeps
    // items with no opening line, with their line columns null.
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select b.autoid, a.wp_sjbm, a.wp_ccbm, a.wp_sfxj, a.id, a.wp_no, a.wp_mc, a.wp_xh, a.wp_gg,"
                                     " a.wp_jldw, b.sub_wpsl, b.sub_wpdj, b.sub_wpje, b.sub_ckid as ckid"
                                     " from jc_wpinfo a left join (select s.autoid, s.sub_wpid, s.sub_wpsl, s.sub_wpdj, s.sub_wpje,"
                                     " s.sub_ckid from dbjlsub s join dbjl d on d.ID = s.sub_id"
                                     " where d.DJLX = ? and (? = 0 or s.sub_ckid = ?)) b on a.id = b.sub_wpid"
                                     " where a.wp_sjbm = ? and a.id > 0 order by a.wp_ccbm, b.sub_ckid"),
                      {code(DocType::OpeningStock), warehouseId, warehouseId, parentCode});
    return rows;
}

bool HasSubItems(Tdm& dm, const QString& code)
{
    // An empty code returns false without querying.
    return !code.isEmpty() && Scalar(dm, QStringLiteral("select count(*) from jc_wpinfo where wp_sjbm = ?"), {code}).toInt() > 0;
}

void CheckStockNumber(double value, const QString& field)
{
    // numeric(18,4): 14 digits before the point; four after it.
    if (!std::isfinite(value) || std::fabs(value) >= 1e14)
        RaiseError(QStringLiteral("%1超出范围（须小于 100000000000000）").arg(field));
    // This runs after the range test, so a large negative such as -2e14 gets the range message
    // rather than this one.
    if (value < 0)
        RaiseError(QStringLiteral("%1不能小于零").arg(field));
}

int EnterOpeningStock(Tdm& dm, const OpeningStockEntry& e)
{
    CheckStockNumber(e.quantity, QStringLiteral("库存数量"));
    CheckStockNumber(e.price, QStringLiteral("单价"));
    // The amount is checked as it will be stored, rounded to four places. For example, quantity
    // 1e7 and price 1e7 each pass, but their product 1e14 is refused.
    CheckStockNumber(RoundHalfAway(e.quantity * e.price, 4), QStringLiteral("金额"));
    TransactionGuard guard(dm);
    // All number checks run before the transaction opens. An invalid scalar stands for no row, and
    // an id of 0 or below fails without a query.
    if (e.warehouseId <= 0 || !Scalar(dm, QStringLiteral("select ID from jc_ckinfo where ID = ?"), {e.warehouseId}).isValid())
        RaiseError(QStringLiteral("仓库不存在"));
    const QVariant mark = Scalar(dm, QStringLiteral("select coalesce(wp_sfxj, '') from jc_wpinfo where ID = ?"), {e.itemId});
    if (e.itemId <= 0 || !mark.isValid())
        RaiseError(QStringLiteral("物品不存在"));
    // coalesce turns a null mark into an empty but valid value, so only a missing item fails the
    // test above. A category is an item whose mark trims to "*".
    if (mark.toString().trimmed() == QLatin1String("*"))
        RaiseError(QStringLiteral("物品是类别，不能登记库存"));

    const int type = code(DocType::OpeningStock);
    Tdbjl doc(dm);
    const QVariant docId
        = Scalar(dm, QStringLiteral("select ID from dbjl where ckid = ? and DJLX = ? order by ID limit 1"), {e.warehouseId, type});
    if (docId.isValid())
        doc.LoadById(docId);
    doc.setDJLX(type);
    doc.setDWID(0);
    doc.setDJRQ(TWEXTOOL(dm).ServerDate());
    doc.setdjbh(NextDocumentNumber(dm, 3, DocumentTypeOf(type).numberKey));
    doc.setbz(QString());
    doc.setckid(e.warehouseId);
    doc.setsh(1);
    doc.Save();

    Tdbjlsub line(dm);
    const QVariant lineId = Scalar(dm,
                                   QStringLiteral("select s.autoid from dbjlsub s join dbjl d on d.ID = s.sub_id"
                                                  " where d.DJLX = ? and d.ckid = ? and s.sub_wpid = ? order by s.autoid limit 1"),
                                   {type, e.warehouseId, e.itemId});
    if (lineId.isValid())
        line.LoadById(lineId);
    line.UseHeader(&doc);
    line.setsub_id(doc.ID());
    line.setsub_wpid(e.itemId);
    line.setsub_wpsl(e.quantity);
    line.setsub_wpdj(e.price);
    line.setsub_wpje(RoundHalfAway(e.quantity * e.price, 4));
    line.setsub_cbj(e.price);
    line.setsub_ckid(e.warehouseId);
    line.setsub_djlx(type);
    line.setsub_djrq(doc.DJRQ());
    line.setsub_sh(1);
    line.setsub_fg(1);
    SaveLine(line);
    guard.commit();
    // commit follows SaveLine, so an error raised at any earlier step leaves the guard
    // uncommitted. The autoid is read after the save.
    return line.autoid();
}

} // namespace cs
