/*
 * Thin read-only queries for the item, warehouse and value-list screens. Each function sends one
 * fixed SQL text, through QueryRows for a grid or Scalar for a single value. Every caller value is
 * bound as a parameter rather than pasted into the text. None of them writes or keeps state, so
 * they can be called in any order.
 */
#include "core/inventory/MasterDataQueries.h"

#include "core/db/QueryRows.h"
#include "core/db/Sql.h"
#include "core/system/Operators.h"

namespace cs {

DataSet InOutTypeRows(Tdm& dm) { return QueryRows(dm, QStringLiteral("select * from JC_QTCRLX order by id")); }

DataSet ValueListRows(Tdm& dm, const QString& list)
{
    return QueryRows(dm, QStringLiteral("select * from JC_QTLX where ZDLX = ? order by ID"), {list});
}

QStringList ValueListValues(Tdm& dm, const QString& list)
{
    // Only SVALUE is selected, so column 0 of each row is the value, kept in ID order. An unknown
    // list gives an empty list.
    const DataSet rows = QueryRows(dm, QStringLiteral("select SVALUE from JC_QTLX where ZDLX = ? order by ID"), {list});
    QStringList values;
    for (int r = 0; r < rows.recordCount(); ++r)
        values << rows.value(r, 0).toString();
    return values;
}

DataSet WarehouseList(Tdm& dm, const Tkh_yhyinfo* restrictedFor)
{
    // The restriction's SQL is appended after "where 1 = 1", which gives it a where clause to
    // extend, and its parameters travel with it. Without an operator, a default-constructed
    // condition is appended with its parameters.
    const SqlCondition only = restrictedFor ? WarehouseRestriction(restrictedFor) : SqlCondition{};
    return QueryRows(dm, QStringLiteral("select * from JC_CKINFO where 1 = 1") + only.sql + QStringLiteral(" order by ID"), only.params);
}

DataSet WarehouseNames(Tdm& dm) { return QueryRows(dm, QStringLiteral("select ID, CK_MC from jc_ckinfo order by CK_NO")); }

DataSet ItemPriceRecords(Tdm& dm, int itemId, int partyId)
{
    QString sql = QStringLiteral("select a.*, b.WP_NO, b.WP_MC, b.WP_XH, b.WP_GG, b.WP_JLDW from jc_khwpzl a"
                                 " left join jc_wpinfo b on a.wpid = b.ID where a.wpid = ?");
    QVariantList params{itemId};
    // A party id of 0 or below leaves out both the clause and its parameter, so placeholders and
    // bound values stay matched.
    if (partyId > 0) {
        sql += QStringLiteral(" and a.dwid = ?");
        params << partyId;
    }
    return QueryRows(dm, sql + QStringLiteral(" order by a.djrq desc"), params);
}

DataSet CompositionRows(Tdm& dm, int itemId)
{
    return QueryRows(dm,
                     QStringLiteral("select z.wpsubid, w.WP_NO, w.WP_MC, w.WP_XH, w.WP_GG, w.WP_JLDW, w.wp_cgdj,"
                                    " z.wpsl, z.wpbz from JC_WPZC z left join jc_wpinfo w on w.ID = z.wpsubid"
                                    " where z.wpzid = ? order by z.ID"),
                     {itemId});
}

int PickableItemIdByNumber(Tdm& dm, const QString& number)
{
    // The number is trimmed before binding, so spaces around a typed number still match. No row
    // gives an invalid QVariant, which toInt turns into 0.
    return Scalar(dm, QStringLiteral("select ID from jc_wpinfo where WP_NO = ? and WP_SFXJ <> '*'"), {number.trimmed()}).toInt();
}

QString ItemNumberOf(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select WP_NO from jc_wpinfo where ID = ?"), {id}).toString(); }

QString ItemNameOf(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select WP_MC from jc_wpinfo where ID = ?"), {id}).toString(); }

DataSet TopItemCategories(Tdm& dm)
{
    return QueryRows(dm,
                     QStringLiteral("select 0 as gx, ID, WP_NO, WP_MC, WP_CCBM from jc_wpinfo"
                                    " where WP_SJBM = '00000' and WP_SFXJ = '*' order by WP_CCBM"));
}

} // namespace cs
