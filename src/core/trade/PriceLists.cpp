/*
 * Runs the select queries of the price screens through TWEXTOOL::OpenSql with bound parameters,
 * each returning the filled DataSet. The customer and supplier searches share one query builder
 * that differs only in party kind and mnemonic matching. The record queries start from JC_KHWPZL
 * and left-join the item and party rows onto each record.
 */
#include "core/trade/PriceLists.h"

#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {
namespace {

// Wraps the trimmed text in '%' for a LIKE that matches anywhere, e.g. " ab " becomes "%ab%"; an
// empty text gives "%%".
QString contains(const QString& text) { return QLatin1Char('%') + text.trimmed() + QLatin1Char('%'); }

// The base filter keeps only rows whose dw_tyf is 0 or null and whose dw_SFXJ is not '*'. Any
// further condition is appended after it.
DataSet parties(Tdm& dm, const QString& kind, const QString& text, bool byMnemonic)
{
    DataSet rows;
    QString sql = QStringLiteral("select * from JC_DWINFO where coalesce(dw_tyf, 0) = 0 and dw_SFXJ <> '*'");
    QVariantList params;
    // With no search text the list is just every row of the requested kind, and the dw_gkf rows
    // are not added.
    if (text.trimmed().isEmpty()) {
        sql += QStringLiteral(" and dw_lx = ?");
        params << kind;
    } else {
        // The parenthesis opened here is closed at the end of the branch, so the ORs of the match
        // stay grouped under the AND of the base filter. Rows with dw_gkf = 1 match whatever their
        // kind.
        sql += QStringLiteral(" and (dw_lx = ? or coalesce(dw_gkf, 0) = 1) and (dw_no like ? or dw_mc like ?");
        params << kind << contains(text) << contains(text);
        // Only the customer search passes true, so suppliers are never matched by dw_zjm.
        if (byMnemonic) {
            sql += QStringLiteral(" or dw_zjm like ?");
            params << contains(text);
        }
        sql += QLatin1Char(')');
    }
    TWEXTOOL(dm).OpenSql(rows, sql + QStringLiteral(" order by ID"), params);
    return rows;
}

} // namespace

DataSet PriceListCustomers(Tdm& dm, const QString& text) { return parties(dm, QStringLiteral("K"), text, true); }

DataSet PriceListSuppliers(Tdm& dm, const QString& text) { return parties(dm, QStringLiteral("G"), text, false); }

// The left join keeps a record whose item row is missing; its item columns are then null.
DataSet PartyPriceRecords(Tdm& dm, int partyId)
{
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select a.*, b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw, b.wp_bz from JC_KHWPZL a"
                                     " left join jc_wpinfo b on a.wpid = b.ID where a.dwid = ? order by a.djrq, a.id"),
                      {partyId});
    return rows;
}

DataSet SupplierPricesByItem(Tdm& dm, const QString& text)
{
    DataSet rows;
    // Only records whose party has dw_lx 'G' are returned.
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select a.*, b.wp_no, b.wp_mc, b.wp_xh, b.wp_gg, b.wp_jldw, c.dw_no, c.dw_mc from JC_KHWPZL a"
                                     " left join jc_wpinfo b on a.wpid = b.ID left join jc_dwinfo c on a.dwid = c.ID"
                                     " where c.dw_lx = 'G' and (b.WP_MC like ? or b.WP_XH like ?) order by a.djrq, a.id"),
                      {contains(text), contains(text)});
    return rows;
}

DataSet CustomerPriceQuery(Tdm& dm, const QString& partyText, const QString& itemText)
{
    DataSet rows;
    // hsf is coalesced to 0, so a party with no dw_hsf value reads as 0.
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select b.dw_mc, coalesce(b.dw_hsf, 0) as hsf, c.wp_mc, c.wp_xh, c.wp_jldw, a.wpdj"
                                     " from JC_KHWPZL a left join jc_dwinfo b on a.dwid = b.ID left join jc_wpinfo c on a.wpid = c.ID"
                                     " where (b.dw_mc like ? or b.dw_zjm like ?) and (c.WP_XH like ? or c.WP_MC like ?)"
                                     " order by b.dw_mc, c.wp_mc, a.djrq"),
                      {contains(partyText), contains(partyText), contains(itemText), contains(itemText)});
    return rows;
}

} // namespace cs
