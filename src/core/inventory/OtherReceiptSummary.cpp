/*
 * Builds the other-receipt summary in two shapes: one tree level at a time, or a flat keyword
 * search. The level query cuts each line's item code to the level's code length and sums per cut
 * code, so an item of the level collects every line whose item code begins with its own. The flat
 * query sums per item and joins the item's details.
 */
#include "core/inventory/OtherReceiptSummary.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

DataSet OtherReceiptSummaryLevel(Tdm& dm, const QDate& from, const QDate& to, const QString& parentCode)
{
    // A level's codes are its parent's followed by five digits; the top level's are five digits.
    const int length = parentCode == QLatin1String("00000") ? 5 : int(parentCode.trimmed().size()) + 5;
    DataSet rows;
    // With parent "0000100002" the length is 15, so line codes are cut to 15 characters; the left
    // join keeps items with no receipts, their hzsl and wpje null, and both date bounds are
    // inclusive.
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select kk.id, kk.wp_no, kk.wp_mc, kk.wp_xh, kk.wp_gg, kk.wp_jldw, bb.hzsl, bb.wpje,"
                                     " kk.wp_sfxj, kk.wp_ccbm, kk.wp_sjbm from jc_wpinfo kk left join"
                                     " (select code, sum(sub_wpsl) as hzsl, sum(sub_wpje) as wpje from"
                                     " (select substr(b.wp_ccbm, 1, ?) as code, a.sub_wpsl, a.sub_wpje"
                                     " from dbjlsub a join jc_wpinfo b on a.sub_wpid = b.id"
                                     " where a.sub_djlx = ? and a.sub_djrq >= ? and a.sub_djrq <= ?) x"
                                     " group by code) bb on kk.wp_ccbm = bb.code"
                                     " where kk.wp_sjbm = ? and kk.id > 0 order by kk.wp_ccbm"),
                      {length, code(DocType::OtherReceipt), from, to, parentCode});
    return rows;
}

DataSet OtherReceiptSummaryFlat(Tdm& dm, const QDate& from, const QDate& to, const QString& keyword)
{
    // Any case, alike on both backends.
    const QString like = QLatin1Char('%') + keyword.trimmed().toUpper() + QLatin1Char('%');
    DataSet rows;
    // The pattern is bound once per searched column; coalesce lets an item with a null number,
    // model or specification still match through its other columns, and an empty keyword gives
    // "%%", which every item matches through its coalesced number.
    TWEXTOOL(dm).OpenSql(
        rows,
        QStringLiteral("select a.hzsl, a.wpje, b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw, b.id, b.wp_sfxj,"
                       " b.wp_ccbm, b.wp_sjbm from (select sub_wpid, sum(sub_wpsl) as hzsl, sum(sub_wpje) as wpje"
                       " from dbjlsub where sub_djlx = ? and sub_djrq >= ? and sub_djrq <= ? group by sub_wpid) a"
                       " join jc_wpinfo b on a.sub_wpid = b.id"
                       " where upper(coalesce(b.wp_no, '')) like ? or upper(b.wp_mc) like ? or upper(coalesce(b.wp_xh, '')) like ?"
                       " or upper(coalesce(b.wp_gg, '')) like ? order by b.wp_ccbm"),
        {code(DocType::OtherReceipt), from, to, like, like, like, like});
    return rows;
}

} // namespace cs
