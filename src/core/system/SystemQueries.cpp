#include "core/system/SystemQueries.h"

#include "core/db/QueryRows.h"

namespace cs {

DataSet OperatorList(Tdm& dm)
{
    // The password hash has no business in a list: only the shown columns are read.
    return QueryRows(dm, QStringLiteral("select autoid, kh_no, kh_xm, kh_lxdw, kh_isczy from kh_yhyinfo order by autoid"));
}

DataSet OperatorsByNumber(Tdm& dm) { return QueryRows(dm, QStringLiteral("select autoid, kh_no, kh_xm from kh_yhyinfo order by kh_no")); }

DataSet OperatorRightRows(Tdm& dm, int operatorId)
{
    return QueryRows(dm, QStringLiteral("select * from SYS_CZYQXB where ryid = ? order by mk, zymc"), {operatorId});
}

DataSet ListRestrictionRows(Tdm& dm, int operatorId, const QString& kind)
{
    return QueryRows(dm, QStringLiteral("select * from SYS_JBXXSQ where RYID = ? and LX = ? order by ID"), {operatorId, kind});
}

DataSet OptionRows(Tdm& dm, bool switches)
{
    return QueryRows(dm, QStringLiteral("select * from SYS_XTCS where zt = ?"), {switches ? 1 : 0});
}

DataSet SearchableFields(Tdm& dm, const QString& table)
{
    // Table names are kept as the system writes them; match them without regard to case.
    return QueryRows(dm, QStringLiteral("select tbfields, zyfields from xt_tablefields where upper(tbname) = upper(?) order by autoid"),
                     {table});
}

} // namespace cs
