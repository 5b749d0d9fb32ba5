/*
 * Read-only queries behind the party screens. Each is one SQL statement run through QueryRows or
 * Scalar with bound parameters, and none opens a transaction.
 */
#include "core/parties/PartyQueries.h"

#include "core/db/QueryRows.h"
#include "core/db/Sql.h"
#include "core/system/Operators.h"

namespace cs {

DataSet PartiesAt(Tdm& dm, const QString& kind, const QString& parentCode, const Tkh_yhyinfo* op)
{
    // Only the top level filters by kind and by the operator's restriction. The restriction's SQL
    // fragment is appended after the kind test, and its params follow kind in that order.
    if (parentCode == QLatin1String("00000")) {
        const SqlCondition restriction = PartyRestriction(op);
        return QueryRows(dm,
                         QStringLiteral("select * from JC_DWINFO where dw_sjbm = '00000' and dw_lx = ?") + restriction.sql
                             + QStringLiteral(" order by ID"),
                         QVariantList{kind} + restriction.params);
    }
    return QueryRows(dm, QStringLiteral("select * from JC_DWINFO where dw_sjbm = ? order by ID"), {parentCode});
}

DataSet FindPickableParties(Tdm& dm, const QString& text, const QString& kind)
{
    // The text is trimmed and wrapped in '%', so an empty text matches every row with a non-null
    // contact, name or mnemonic, and a '%' or '_' typed in it acts as a wildcard.
    const QString like = QLatin1Char('%') + text.trimmed() + QLatin1Char('%');
    // Both sides lowered by the database, so letters match alike on every backend.
    return QueryRows(dm,
                     QStringLiteral("select * from JC_DWINFO"
                                    " where (lower(dw_lxr) like lower(?) or lower(dw_mc) like lower(?) or lower(dw_zjm) like lower(?))"
                                    " and (dw_lx = ? or dw_gkf = 1) and dw_SFXJ <> '*' and dw_tyf <> 1"
                                    " order by dw_bcbm"),
                     {like, like, like, kind});
}

QString PartyNameOf(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select dw_mc from jc_dwinfo where ID = ?"), {id}).toString(); }

QString PartyNumberOf(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select dw_no from jc_dwinfo where ID = ?"), {id}).toString(); }

bool IsPartyCategory(Tdm& dm, int id)
{
    // Trimmed so that a dw_SFXJ of '*' stored with trailing spaces still counts as a category.
    return Scalar(dm, QStringLiteral("select dw_SFXJ from JC_DWINFO where ID = ?"), {id}).toString().trimmed() == QLatin1String("*");
}

DataSet TopLevelParties(Tdm& dm)
{
    return QueryRows(dm,
                     QStringLiteral("select ID, dw_SFXJ, dw_no, dw_mc, dw_lx, dw_bcbm from JC_DWINFO"
                                    " where dw_sjbm = '00000' order by dw_bcbm"));
}

DataSet PartyItemTexts(Tdm& dm, int partyId)
{
    return QueryRows(dm,
                     QStringLiteral("select ID, WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW from jc_wpinfo"
                                    " where ID in (select wpid from JC_DWWP where dwid = ?)"),
                     {partyId});
}

} // namespace cs
