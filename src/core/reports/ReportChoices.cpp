/*
 * Reads the choices the report screens offer in their drop-down filters and checks what is typed
 * into the other filters before a query runs. Each choice function runs one query on dm.adoc
 * through Exec and copies the rows out in the query's order. CheckFilterTexts raises an error that
 * names the field by the report's own label, and CategoryCode turns a category number or tree code
 * into a tree code or raises an error.
 */
#include "core/reports/ReportChoices.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QRegularExpression>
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

namespace {

// Characters as a person counts them (a pair of surrogates is one).
int characters(const QString& s) { return int(s.toUcs4().size()); }

// The label the report's screen gives the filter, without its colon.
QString labelOf(const ReportDef& report, ReportFilter filter, const QString& usual)
{
    QString label = report.filterLabels.value(filter, usual);
    // Screen labels end in a full-width colon, as "物品名称：" does; it is dropped so the message reads
    // "物品名称最多 200 个字…".
    label.remove(QStringLiteral("："));
    return label;
}

} // namespace

void CheckFilterTexts(const ReportDef& report, const ReportParams& p)
{
    const struct {
        const QString& text;
        ReportFilter filter;
        const char* usual;
    } texts[] = {
        {p.partyName, ReportFilter::PartyName, "单位名称"},
        {p.partyNumber, ReportFilter::PartyNumber, "单位编号"},
        {p.itemText, ReportFilter::ItemText, "商品名称、规格"},
        {p.itemNumber, ReportFilter::ItemNumber, "物品编号"},
        {p.model, ReportFilter::Model, "型号"},
        {p.batchNo, ReportFilter::Batch, "批号"},
        {p.handler, ReportFilter::Handler, "经手人"},
        {p.maker, ReportFilter::Maker, "制单员"},
        {p.customerOrderNo, ReportFilter::CustomerOrderNo, "客户订单号"},
        {p.choiceText, ReportFilter::FieldChoice, "过滤条件"},
    };
    // size() counts UTF-16 units and is never below the character count, so the cheap test comes
    // first and only a text over 200 units is counted by code points: 150 emoji are 300 units but
    // 150 characters, and they pass.
    for (const auto& t : texts)
        if (t.text.size() > kMaxFilterText && characters(t.text) > kMaxFilterText)
            RaiseError(QStringLiteral("%1最多 %2 个字，现有 %3 个")
                           .arg(labelOf(report, t.filter, QString::fromUtf8(t.usual)))
                           .arg(kMaxFilterText)
                           .arg(characters(t.text)));
}

QString CategoryCode(Tdm& dm, const QString& given)
{
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select wp_ccbm, wp_sfxj from jc_wpinfo where wp_no = ?"), {given});
    // A row with that number is accepted only if it is a category: wp_sfxj must read "*" after
    // trimming, and then its own wp_ccbm is returned.
    if (q.next()) {
        if (q.value(1).toString().trimmed() != QLatin1String("*"))
            RaiseError(QStringLiteral("分类“%1”是物品，不是类别(没有下级物品)").arg(given));
        return q.value(0).toString();
    }
    // A tree code is one to five groups of five digits, as in "00001" or "0000100003". "00000" is
    // taken without a lookup; any other code must belong to an existing category row.
    static const QRegularExpression treeCode(QStringLiteral("^(\\d{5}){1,5}$"));
    if (given == QLatin1String("00000")
        || (treeCode.match(given).hasMatch()
            && Scalar(dm, QStringLiteral("select ID from jc_wpinfo where wp_ccbm = ? and wp_sfxj = '*'"), {given}).isValid()))
        return given;
    RaiseError(QStringLiteral("分类“%1”不是物品类别的编号或分类编码").arg(given));
}

} // namespace cs
