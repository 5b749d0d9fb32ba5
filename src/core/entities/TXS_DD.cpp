/*
 * Handles an order header. Save skips objects that are neither new nor loaded; beforeSave then
 * runs checkHeader and refuses a kind change or a taken number. Delete checks state, deletes each
 * line through its own Delete so the line hooks run, then clears the price history and, for sales
 * orders, any cbom rows. ForceComplete and CancelCompletion flip DJZT and wcbz under a
 * TransactionGuard and rewrite the lines so that their derived quantities follow.
 */
#include "core/entities/TXS_DD.h"
#include "core/frame/DocType.h"

#include "core/db/CountIfTable.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/TXS_DDSUB.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

const QString& TXS_DD::ForcedRemark()
{
    static const QString text = QStringLiteral("强制完成");
    return text;
}

const QString& TXS_DD::FulfilledRemark()
{
    static const QString text = QStringLiteral("正常完成");
    return text;
}

const cs::TableDef& TXS_DD::Def()
{
    static const cs::TableDef def{QStringLiteral("xs_dd"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TXS_DD::TXS_DD(Tdm& dm) : Tbase(Def(), dm) {}

TXS_DD::~TXS_DD() = default;

void TXS_DD::setDJRQ(const QDate& d)
{
    if (TWEXTOOL::IsNullDate(d))
        RaiseError(QStringLiteral("登记日期不能为空!!!"));
    setValue(Column::DJRQ, d);
}

void TXS_DD::Save()
{
    if (mode() == 0 && !loaded())
        return;
    Tbase::Save();
}

void TXS_DD::beforeSave()
{
    if (writingPlainly())
        return;
    checkHeader();
    cs::RefuseKindChange(*this, Column::djlx);
    cs::RefuseTakenNumber(*this, Column::DJBH);
}

void TXS_DD::checkHeader()
{
    // Completed and approved orders are refused before any field is looked at.
    if (DJZT() > 0)
        RaiseError(QStringLiteral("此单已经完成，故不能修改保存"));
    if (shzt() == 1)
        RaiseError(QStringLiteral("此单已经审核，故不能保存"));
    if (isSalesOrder()) {
        if (bbfh().trimmed().isEmpty())
            RaiseError(QStringLiteral("必须选择一下币别"));
        if (TWEXTOOL::IsNullDate(jhrq()))
            RaiseError(QStringLiteral("交货日期不能为空"));
        if (DJRQ() > jhrq())
            RaiseError(QStringLiteral("交货日期不能小于登记日期"));
    }
    // This check applies to every kind, so purchase orders also need a delivery date; the sales
    // branch only adds the currency and date-order checks.
    if (TWEXTOOL::IsNullDate(jhrq()))
        RaiseError(QStringLiteral("交货日期不能为空"));
    // The date is required; its setter refuses the null date, and an order
    // whose date was never set is refused here with the same words.
    if (TWEXTOOL::IsNullDate(DJRQ()))
        RaiseError(QStringLiteral("登记日期不能为空!!!"));
    // For sales orders with mode() 0, any line with sub_bomsh 1 blocks the save.
    if (isSalesOrder() && mode() == 0
        && cs::Scalar(dm(), QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ? and sub_bomsh = 1"), {ID()}).toInt() > 0)
        RaiseError(QStringLiteral("BOM清单已经审核了，故不能再次更改"));
}

void TXS_DD::checkDelete()
{
    if (DJZT() > 0)
        RaiseError(QStringLiteral("此单已经完成了，故不能删除"));
    if (shzt() == 1)
        RaiseError(QStringLiteral("此单据已经审核了，估不能删除"));
    // The material requirement run has computed this order's needs.
    if (isSalesOrder() && cs::CountIfTable(dm(), QStringLiteral("XSDDBOM"), QStringLiteral("ddid = ?"), {ID()}) > 0)
        RaiseError(QStringLiteral("此单已经运算了，不能删除"));
}

void TXS_DD::beforeDelete()
{
    checkDelete();
    // A line's own refusal, such as one used by a delivery, raises here and stops the whole
    // delete.
    for (const auto& line : LoadLines())
        line->Delete();
    DeletePriceHistory();
    // cbom is cleared only when the catalog lists that table.
    if (isSalesOrder() && !cs::CatalogTable(dm(), QStringLiteral("cbom")).isEmpty())
        cs::Exec(dm(), QStringLiteral("delete from cbom where ddid = ?"), {ID()});
}

void TXS_DD::DeletePriceHistory()
{
    // Both order kinds' codes are matched, so this ID's rows go whichever kind recorded them.
    cs::Exec(dm(), QStringLiteral("delete from JC_GKJGB where (djlx = ? or djlx = ?) and djid = ?"),
             {code(cs::OrderKind::Sales), code(cs::OrderKind::Purchase), ID()});
}

std::vector<std::unique_ptr<TXS_DDSUB>> TXS_DD::LoadLines()
{
    QVector<int> keys;
    // A header with ID 0 has no lines, so no query is run.
    if (ID() != 0) {
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        cs::Exec(q, QStringLiteral("select AUTOID from xs_ddsub where SUB_FID = ? order by AUTOID"), {ID()});
        while (q.next())
            keys << q.value(0).toInt();
    }
    std::vector<std::unique_ptr<TXS_DDSUB>> lines;
    lines.reserve(keys.size());
    for (int key : keys) {
        auto line = std::make_unique<TXS_DDSUB>(dm());
        // A line removed between the key query and its load is dropped from the result.
        if (line->LoadById(key))
            lines.push_back(std::move(line));
    }
    return lines;
}

void TXS_DD::ForceComplete()
{
    // The state check raises inside the guard, and commit is reached only after header and lines
    // are written.
    cs::TransactionGuard guard(dm());
    if (DJZT() == 1)
        RaiseError(QStringLiteral("此单已经设置了，强制完成"));
    setDJZT(1);
    setwcbz(ForcedRemark());
    // Rewriting the lines lowers each sub_ddsl1 to min(ordered, net fulfilled) under the forced
    // remark.
    WriteWithLines();
    guard.commit();
}

void TXS_DD::CancelCompletion()
{
    cs::TransactionGuard guard(dm());
    if (DJZT() == 0)
        RaiseError(QStringLiteral("已经取消完成标志"));
    setDJZT(0);
    // With DJZT 0 and no remark, the rewritten lines take SUB_DDSL as their effective quantity
    // again.
    setwcbz(QString());
    WriteWithLines();
    guard.commit();
}

void TXS_DD::WriteWithLines()
{
    // The header is written first, because each freshly loaded line derives its quantities from
    // the order as stored.
    Write();
    for (const auto& line : LoadLines())
        line->Write();
}
