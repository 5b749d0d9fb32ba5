#include "core/reports/ReportChoices.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QSqlQuery>

namespace cs {

QVector<QPair<int, QString>> WarehouseChoices(Tdm& dm)
{
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select ID, ck_mc from jc_ckinfo order by CK_NO"));
    QVector<QPair<int, QString>> out;
    while (q.next())
        out << qMakePair(q.value(0).toInt(), q.value(1).toString());
    return out;
}

QStringList MakerChoices(Tdm& dm)
{
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select kh_xm from kh_yhyinfo where kh_isczy = 1 order by kh_xm"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

DataSet ItemCategories(Tdm& dm)
{
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select wp_ccbm, wp_mc from jc_wpinfo where wp_sfxj = '*' order by wp_ccbm"));
    DataSet rows;
    rows.load(q);
    return rows;
}

} // namespace cs
