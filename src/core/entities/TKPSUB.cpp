/*
 * Keeps a bill line's source delivery or receipt line in step with the bill lines that point at
 * it. Source caches the Tdbjlsub named by fdhsubid and reloads it when that key no longer matches.
 * Before a non-plain write, Save rounds the numbers and refuses a zero quantity or a source that
 * has vanished. After the write, RefreshInvoiced sums KPSL and KPJE over every KPSUB row of that
 * source and stores the totals on it; checkSource then validates the source as those sums left it.
 * Delete only refreshes the sums.
 */
#include "core/entities/TKPSUB.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/TKP.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/DocType.h"
#include "core/frame/ExactSum.h"

#include <QSqlQuery>

namespace {

// Quantities as the screens show them: no trailing zeros.
QString shown(double value)
{
    // Trailing zeros and then a bare dot are chopped, but only while a dot remains: 2.5000 gives
    // "2.5", 3.0000 gives "3", and 100 keeps its zeros.
    QString text = cs::FormatFixed(value, 4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

} // namespace

const cs::TableDef& TKPSUB::Def()
{
    static const cs::TableDef def{QStringLiteral("KPSUB"), QStringLiteral("AUTOID"), cs::KeyKind::Identity, Columns()};
    return def;
}

TKPSUB::TKPSUB(Tdm& dm) : Tbase(Def(), dm) {}

TKPSUB::~TKPSUB() = default;

Tdbjlsub& TKPSUB::Source()
{
    // The source is rebuilt when nothing is cached or the cached row has a different key; for
    // fdhsubid 0 it stays a fresh, unloaded object.
    if (!source_ || source_->autoid() != fdhsubid()) {
        source_ = std::make_unique<Tdbjlsub>(dm());
        if (fdhsubid() > 0)
            source_->LoadById(fdhsubid());
    }
    return *source_;
}

void TKPSUB::RefreshInvoiced()
{
    // A free line, or a source that no longer exists, has no totals to update.
    if (fdhsubid() <= 0 || !Source().loaded())
        return;
    QSqlQuery q(dm().adoc);
    q.setForwardOnly(true);
    // Every row of the source is read, this one included, so after a save the new values count and
    // after a delete the removed row no longer does.
    cs::Exec(q, QStringLiteral("select KPSL, KPJE from KPSUB where fdhsubid = ?"), {fdhsubid()});
    cs::ExactSum quantity, amount;
    while (q.next()) {
        quantity.add(q.value(0));
        amount.add(q.value(1));
    }
    // Totals replace the stored values rather than adding to them, so repeated refreshes give the
    // same result.
    Source().setsub_kpsl(quantity.value());
    Source().setsub_kpje(amount.value());
    Source().Write();
}

void TKPSUB::beforeSave()
{
    if (writingPlainly())
        return;
    setKPSL(cs::RoundToScale(KPSL(), 4));
    setKPJE(cs::RoundToScale(KPJE(), 4));
    setKPDJ(cs::RoundToScale(KPDJ(), 4));
    setbhsdj(cs::RoundToScale(bhsdj(), 4));
    setwpsl(cs::RoundToScale(wpsl(), 2));
    // The check runs after rounding, so 0.00004 becomes 0 and is refused.
    if (KPSL() == 0)
        RaiseError(QStringLiteral("开票数量不能为零"));
    if (fdhsubid() > 0 && !Source().loaded())
        RaiseError(QStringLiteral("开票的来源单据明细已经不存在，请重新选单"));
}

void TKPSUB::afterSave()
{
    if (writingPlainly())
        return;
    // The sums must be refreshed first, because checkSource judges the source by its updated
    // sub_kpsl.
    RefreshInvoiced();
    if (fdhsubid() > 0)
        checkSource();
}

// The source line as the sums left it, read after this line's write.
void TKPSUB::checkSource()
{
    Tdbjlsub& source = Source();
    if (source.sub_sh() != 1)
        RaiseError(QStringLiteral("选择的销售订单没有审核，故不能保存"));
    // Any lx other than the purchase kind is treated as a sales bill.
    const bool sales = lx() != TKP::PurchaseKind();
    const int expected = cs::code(sales ? cs::DocType::SalesDelivery : cs::DocType::PurchaseReceipt);
    if (source.sub_djlx() != expected)
        RaiseError(sales ? QStringLiteral("来源单据 %1 不是销售出库单，不能开销售发票").arg(fdh())
                         : QStringLiteral("来源单据 %1 不是采购入库单，不能开采购发票").arg(fdh()));
    if (source.sub_dwid() != dwid())
        RaiseError(QStringLiteral("来源单据 %1 的单位与开票单位不一致").arg(fdh()));
    if (source.sub_kpsl() < 0)
        RaiseError(QStringLiteral("来源单据 %1 的开票数量不能小于零").arg(fdh()));
    // Example: the source has wpsl 10, other lines hold 7, and this line adds 5, so sub_kpsl is 12
    // and is refused; the message reports 10 − 12 + 5 = 3 as still open.
    if (source.sub_kpsl() > source.sub_wpsl())
        RaiseError(QStringLiteral("开票数量 %1 超过了来源单据 %2 的未开票数量 %3")
                       .arg(shown(KPSL()), fdh(), shown(cs::RoundToScale(source.sub_wpsl() - source.sub_kpsl() + KPSL(), 4))));
}

void TKPSUB::afterDelete() { RefreshInvoiced(); }
