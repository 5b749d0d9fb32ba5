#include "core/entities/TXS_DDSUB.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TJC_GKJGB.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/TXS_DD.h"
#include "core/base/NumberText.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {

double quantity(double v) { return cs::RoundHalfAway(v, 4); }

} // namespace

const cs::TableDef& TXS_DDSUB::Def()
{
    static const cs::TableDef def{QStringLiteral("xs_ddsub"), QStringLiteral("AUTOID"), cs::KeyKind::Identity, Columns()};
    return def;
}

TXS_DDSUB::TXS_DDSUB(Tdm& dm) : Tbase(Def(), dm) {}

TXS_DDSUB::~TXS_DDSUB() = default;

void TXS_DDSUB::setSUB_WPID(int item)
{
    if (item == 0)
        RaiseError(QStringLiteral("物品编号不能为空"));
    setValue(Column::SUB_WPID, item);
}

TXS_DD& TXS_DDSUB::Order()
{
    if (!order_ || order_->ID() != SUB_FID()) {
        order_ = std::make_unique<TXS_DD>(dm());
        if (!order_->LoadById(SUB_FID()))
            order_->setID(SUB_FID());
    }
    return *order_;
}

TJC_WPINFO& TXS_DDSUB::Item()
{
    if (!item_ || item_->ID() != SUB_WPID()) {
        item_ = std::make_unique<TJC_WPINFO>(dm());
        if (!item_->LoadById(SUB_WPID()))
            item_->setID(SUB_WPID());
    }
    return *item_;
}

double TXS_DDSUB::outstanding() const { return quantity(SUB_DDSL() - SUB_FHSL() + SUB_THSL()); }

double TXS_DDSUB::loadedOutstanding() const { return quantity(loadedSUB_DDSL() - loadedSUB_FHSL() + loadedSUB_THSL()); }

double TXS_DDSUB::netFulfilled() const { return quantity(SUB_FHSL() - SUB_THSL()); }

void TXS_DDSUB::Save()
{
    if (mode() == 0 && !loaded())
        return;
    Tbase::Save();
}

void TXS_DDSUB::beforeSave()
{
    if (!writingPlainly() && mode() == 0)
        refuseOnCompletedOrder();
    roundNumbers();
    deriveQuantities();
    if (!writingPlainly())
        recordPrice();
}

void TXS_DDSUB::afterSave()
{
    if (!writingPlainly() && sub_jlbid() > 0)
        linkPlanRow(SUB_FID(), AUTOID());
}

void TXS_DDSUB::beforeDelete()
{
    refuseOnCompletedOrder();
    // Lines of an approved order stay as approved; the order is withdrawn first.
    if (Order().shzt() == 1)
        RaiseError(QStringLiteral("此单据已经审核了，估不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjlsub where sub_ddsubid = ?"), {AUTOID()}).toInt() > 0)
        RaiseError(QStringLiteral("在销售单中已经发生,故不能删除"));
}

void TXS_DDSUB::afterDelete()
{
    if (sub_jlbid() > 0)
        linkPlanRow(0, 0);
}

void TXS_DDSUB::refuseOnCompletedOrder()
{
    if (Order().DJZT() == 1)
        RaiseError(QStringLiteral("已完成不能生成销售单或进货单"));
}

// Taken from the state of the order as stored. Each branch starts from the
// ordered quantity, so a line whose order changed state since its last
// write never keeps an effective quantity of the state before.
void TXS_DDSUB::deriveQuantities()
{
    const double ordered = SUB_DDSL();
    const double net = netFulfilled();
    TXS_DD& order = Order();
    if (order.DJZT() == 0)
        setsub_ddsl1(ordered);
    else if (order.wcbz().trimmed() == TXS_DD::ForcedRemark())
        setsub_ddsl1(std::min(ordered, net));
    else
        setsub_ddsl1(std::max(ordered, net));
    setsub_jssl(std::max(0.0, outstanding()));
}

// One row of the order price history per line saved; the order screens
// remove the order's rows before saving it again.
void TXS_DDSUB::recordPrice()
{
    TJC_GKJGB price(dm());
    price.setDJLX(Order().djlx());
    price.setDWID(sub_dwid());
    price.setDJBH(Order().DJBH());
    price.setDJID(Order().ID());
    price.setWPBHSDJ(sub_wpbhsdj());
    price.setWPDJ(SUB_WPDJ());
    price.setWPSL(sub_wpsl());
    price.setWPID(SUB_WPID());
    price.setdjrq(QDateTime(sub_djrq(), QTime(0, 0)));
    price.Save();
}

void TXS_DDSUB::linkPlanRow(int orderId, int lineId)
{
    // The purchase plan's rows arrive with the purchase plan; before, no line can name one.
    if (cs::CatalogTable(dm(), QStringLiteral("cg_cgjlmxb")).isEmpty())
        return;
    cs::Exec(dm(), QStringLiteral("update cg_cgjlmxb set cgddid = ?, cgdsubid = ? where id = ?"), {orderId, lineId, sub_jlbid()});
}

// Quantities, prices and amounts keep 4 decimals and the tax rate 2, rounded
// half away from zero here, so both backends store the same value. Grid
// positions are doubles and stay as they are.
void TXS_DDSUB::roundNumbers()
{
    for (int i = 0; i < def().columns.size(); ++i) {
        if (def().columns[i].type != cs::ColType::Num || !def().columns[i].written || i == Column::sub_xh || i == Column::sub_xh1)
            continue;
        setValue(i, cs::RoundHalfAway(num(i), i == Column::sub_wpsl ? 2 : 4));
    }
}
