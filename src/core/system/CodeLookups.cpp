/*
 * Finds the row named by a code typed outside the screens. Each lookup runs one parameterised
 * query and turns a missing row into 0 or an empty text. The single-row lookups go through
 * ExecCached and call finish before returning; id lookups go through Scalar.
 */
#include "core/system/CodeLookups.h"

#include "core/db/Sql.h"

#include <QSqlQuery>

namespace cs {
namespace {

// finish is called on the cached query after reading, so the statement is freed for its next use;
// a category is a row whose flag, trimmed, is "*".
CodedRow codedRow(Tdm& dm, const QString& sql, const QString& number)
{
    QSqlQuery& q = ExecCached(dm, sql, {number});
    CodedRow row;
    if (q.next())
        row = {q.value(0).toInt(), q.value(1).toString().trimmed() == QLatin1String("*")};
    q.finish();
    return row;
}

// QVariant::toInt gives 0 for a null value.
int idOf(Tdm& dm, const QString& sql, const QVariantList& params) { return Scalar(dm, sql, params).toInt(); }

} // namespace

CodedRow PartyByNumber(Tdm& dm, const QString& number)
{
    return codedRow(dm, QStringLiteral("select ID, dw_sfxj from jc_dwinfo where dw_no = ?"), number);
}

CodedRow ItemByNumber(Tdm& dm, const QString& number)
{
    return codedRow(dm, QStringLiteral("select ID, WP_SFXJ from jc_wpinfo where WP_NO = ?"), number);
}

int WarehouseByNumber(Tdm& dm, const QString& number)
{
    return idOf(dm, QStringLiteral("select ID from jc_ckinfo where CK_NO = ?"), {number});
}

int AccountByName(Tdm& dm, const QString& name)
{
    // Ordering by ID makes the lowest of several same-named accounts the answer.
    return idOf(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ? order by ID"), {name});
}

int StockDocumentByNumber(Tdm& dm, const QString& number)
{
    return idOf(dm, QStringLiteral("select ID from dbjl where djbh = ? order by ID"), {number});
}

QString StockDocumentNumber(Tdm& dm, int id)
{
    return Scalar(dm, QStringLiteral("select djbh from dbjl where ID = ?"), {id}).toString();
}

StockLineRef StockLineByKey(Tdm& dm, int lineId)
{
    QSqlQuery& q = ExecCached(dm,
                              QStringLiteral("select s.sub_id, s.sub_djlx, s.sub_wpid, d.djbh from dbjlsub s"
                                             " left join dbjl d on d.ID = s.sub_id where s.autoid = ?"),
                              {lineId});
    StockLineRef ref;
    if (q.next())
        ref = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()};
    q.finish();
    return ref;
}

// Lines with something left to invoice sort first (sub_kpsl null counts as 0); grid order follows.
// A line of 5 invoiced 5 sorts after a line of 3 invoiced nothing.
int LineToInvoice(Tdm& dm, const QString& number, int itemId)
{
    return idOf(dm,
                QStringLiteral("select s.autoid from dbjlsub s join dbjl d on d.ID = s.sub_id"
                               " where d.djbh = ? and s.sub_wpid = ? order by"
                               " case when s.sub_wpsl - coalesce(s.sub_kpsl, 0) > 0 then 0 else 1 end,"
                               " s.sub_xh1, s.autoid"),
                {number, itemId});
}

int OrderByNumber(Tdm& dm, const QString& number, int type)
{
    // Ordering by ID picks the first of several orders sharing a number and type.
    return idOf(dm, QStringLiteral("select ID from XS_DD where DJBH = ? and djlx = ? order by ID"), {number, type});
}

int OrderType(Tdm& dm, int id) { return idOf(dm, QStringLiteral("select djlx from XS_DD where ID = ?"), {id}); }

OrderLineRef OrderLineByKey(Tdm& dm, int lineId)
{
    QSqlQuery& q = ExecCached(
        dm, QStringLiteral("select s.SUB_FID, d.DJBH from xs_ddsub s left join xs_dd d on d.ID = s.SUB_FID where s.AUTOID = ?"), {lineId});
    OrderLineRef ref;
    if (q.next())
        ref = {q.value(0).toInt(), q.value(1).toString()};
    q.finish();
    return ref;
}

QString InvoiceNumber(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select djbh from KP where ID = ?"), {id}).toString(); }

} // namespace cs
