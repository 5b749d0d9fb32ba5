/*
 * Builds the SQL and bound parameters for the item tree, the item list and the item picker over
 * jc_wpinfo. Each statement starts from a fixed select and adds its conditions in the same order
 * as their parameters. It then appends the operator's item restriction and ends ordered by
 * WP_CCBM. Text searches use a case-insensitive contains pattern whose like wildcards are escaped.
 */
#include "core/inventory/ItemLists.h"

#include "core/base/Errors.h"
#include "core/base/Errors.h"
#include "core/system/Operators.h"

namespace cs {
namespace {

// A like pattern that finds `text` anywhere, with the pattern characters of
// the text taken literally; compared in lower case on both backends.
QString containsPattern(const QString& text)
{
    // Example: "50%_a" becomes "%50\%\_a%", which matches only that literal text. Backslashes are
    // escaped first; otherwise the backslashes added for % and _ would be doubled.
    QString t = text.toLower();
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Pairs with containsPattern: the column is lower-cased like the pattern, and the escape character
// is the one the pattern uses.
QString containsCondition(const QString& column) { return QStringLiteral("lower(%1) like ? escape '\\'").arg(column); }

void addRestriction(BoundStatement& s, const Tkh_yhyinfo* op)
{
    // Appended after the statement's own conditions, so the restriction's parameters follow theirs
    // in bound order.
    const SqlCondition r = ItemRestriction(op);
    s.sql += r.sql;
    s.params += r.params;
}

// Group nodes only (WP_SFXJ = '*') under one parent code.
const QString kTreeColumns = QStringLiteral("select WP_CCBM, WP_MC from jc_wpinfo where WP_SFXJ = '*' and WP_SJBM = ?");

} // namespace

// The roots are the children of the code "00000".
BoundStatement ItemTreeRootsSql(const Tkh_yhyinfo* op) { return ItemTreeChildrenSql(QStringLiteral("00000"), op); }

BoundStatement ItemTreeChildrenSql(const QString& code, const Tkh_yhyinfo* op)
{
    BoundStatement s{kTreeColumns, {code}};
    addRestriction(s, op);
    s.sql += QStringLiteral(" order by WP_CCBM");
    return s;
}

BoundStatement ItemListSql(const ItemListFilter& filter, const Tkh_yhyinfo* op)
{
    // kcsl sums the item's stock over every kc_wpck row and divides by 10000, since stock is
    // stored in units of 1/10000. An item with no stock rows shows 0 through coalesce.
    BoundStatement s{QStringLiteral("select ID, WP_NO, WP_MC, WP_GG, WP_XH, WP_JLDW, wp_lx, wp_sx, WP_LSJG, wp_cgdj, wp_aqkc,"
                                    " wp_qy, wp_cgy, wp_cplb, wp_hwh, wp_zjm, WP_TYF, WP_BZ, WP_WBM, wp_sl, WP_SFXJ, WP_CCBM,"
                                    " WP_SJBM, (select coalesce(sum(k.sl), 0) from kc_wpck k where k.wpid = jc_wpinfo.ID) / 10000.0"
                                    " as kcsl from jc_wpinfo where 1 = 1"),
                     {}};
    // With everywhere set, the parent filter is dropped and the whole table is listed.
    if (!filter.everywhere) {
        s.sql += QStringLiteral(" and WP_SJBM = ?");
        s.params << filter.parentCode;
    }
    if (!filter.field.isEmpty()) {
        // The field name is spliced into the SQL, so only these four columns are accepted. Any
        // other name raises an error before a statement is built.
        static const QStringList searchable
            = {QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_gg"), QStringLiteral("wp_xh")};
        const QString field = filter.field.toLower();
        if (!searchable.contains(field))
            RaiseError(QStringLiteral("数据表 jc_wpinfo 没有字段 %1").arg(filter.field));
        s.sql += QStringLiteral(" and ") + containsCondition(field);
        s.params << containsPattern(filter.text);
    }
    addRestriction(s, op);
    s.sql += QStringLiteral(" order by WP_CCBM");
    return s;
}

BoundStatement ItemPickSql(Tdm& dm, const ItemPickFilter& filter, const Tkh_yhyinfo* op)
{
    // Leaf items only (WP_SFXJ not '*'), with positive IDs and WP_TYF 0. gx is a constant 0 in
    // every row.
    BoundStatement s{QStringLiteral("select 0 as gx, ID, WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW, WP_LSJG, wp_cgdj, wp_qy, WP_SFXJ"
                                    " from jc_wpinfo where WP_SFXJ <> '*' and ID > 0 and WP_TYF = 0"),
                     {}};
    const QString under = filter.underCode.trimmed();
    // An empty code or the root "00000" adds no subtree filter; otherwise only items whose WP_CCBM
    // starts with the code are kept.
    if (!under.isEmpty() && under != QLatin1String("00000")) {
        s.sql += QStringLiteral(" and WP_CCBM like ? escape '\\'");
        s.params << under + QLatin1Char('%');
    }
    if (!filter.text.isEmpty()) {
        s.sql += QStringLiteral(" and (%1 or %2 or %3 or %4)")
                     .arg(containsCondition(QStringLiteral("WP_NO")), containsCondition(QStringLiteral("WP_MC")),
                          containsCondition(QStringLiteral("WP_XH")), containsCondition(QStringLiteral("WP_GG")));
        const QString pattern = containsPattern(filter.text);
        // The same pattern is bound four times, once for each placeholder.
        s.params << pattern << pattern << pattern << pattern;
    }
    if (filter.warehouseId > 0) {
        s.sql += QStringLiteral(" and wp_ckid = ?");
        s.params << filter.warehouseId;
    }
    if (filter.byRegion) {
        s.sql += QStringLiteral(" and coalesce(wp_qy, '') = ?");
        // Because the column is coalesced, an empty region finds items whose wp_qy is null or
        // empty.
        s.params << (filter.region.isNull() ? QStringLiteral("") : filter.region); // a null would match nothing
    }
    if (filter.pricedOnly) {
        s.sql += QStringLiteral(" and ID in (select wpid from JC_KHWPZL where dwid = ?)");
        s.params << filter.partyId;
    }
    addRestriction(s, op);
    s.sql += QStringLiteral(" order by WP_CCBM");
    // A limit of 0 or below means no limit. The limit is bound last, after the restriction's
    // parameters.
    if (filter.limit > 0) {
        s.sql += QStringLiteral(" limit ?");
        s.params << filter.limit;
    }
    return s;
}

} // namespace cs
