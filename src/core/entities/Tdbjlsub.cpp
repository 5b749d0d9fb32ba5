/*
 * Maps a dbjlsub stock line onto Tbase with an identity key, refuses item 0 as soon as it is set,
 * and caches objects tied to the line's keys. Header and Item rebuild their cached Tdbjl or
 * TJC_WPINFO only when sub_id or sub_wpid no longer matches the cached ID. Header prefers a
 * caller-supplied header when its ID fits. ItemCostMethod keeps one query result per item, which
 * KnowItemCostMethod can fill in beforehand. beforeSave only rounds the numbers.
 */
#include "core/entities/Tdbjlsub.h"

#include "core/db/Sql.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/Tdbjl.h"

const cs::TableDef& Tdbjlsub::Def()
{
    static const cs::TableDef def{QStringLiteral("dbjlsub"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

Tdbjlsub::Tdbjlsub(Tdm& dm) : Tbase(Def(), dm) {}

Tdbjlsub::~Tdbjlsub() = default;

void Tdbjlsub::setsub_wpid(int item)
{
    // Raised before setValue, so the stored item stays as it was.
    if (item == 0)
        RaiseError(QStringLiteral("物品编号不能为空!!!"));
    setValue(Column::sub_wpid, item);
}

Tdbjl& Tdbjlsub::Header()
{
    // The shared header is not owned; the caller must keep it alive for as long as the line may
    // use it.
    if (sharedHeader_ && sharedHeader_->ID() == sub_id())
        return *sharedHeader_;
    if (!header_ || header_->ID() != sub_id()) {
        header_ = std::make_unique<Tdbjl>(dm());
        // On a missing row the ID is set anyway, so the check above matches next time and the
        // lookup is not repeated; the object stays not loaded.
        if (!header_->LoadById(sub_id()))
            header_->setID(sub_id());
    }
    return *header_;
}

TJC_WPINFO& Tdbjlsub::Item()
{
    if (!item_ || item_->ID() != sub_wpid()) {
        item_ = std::make_unique<TJC_WPINFO>(dm());
        if (!item_->LoadById(sub_wpid()))
            item_->setID(sub_wpid());
    }
    return *item_;
}

const std::optional<QString>& Tdbjlsub::ItemCostMethod()
{
    // Item 0 always queries again. Otherwise the initial costMethodItem_ of 0 would match and
    // return the empty cache.
    if (costMethodItem_ != sub_wpid() || sub_wpid() == 0) {
        costMethodItem_ = sub_wpid();
        const QVariant method = cs::Scalar(dm(), QStringLiteral("select wp_cbhx from jc_wpinfo where ID = ?"), {sub_wpid()});
        costMethod_ = method.isValid() ? std::optional<QString>(method.toString()) : std::nullopt;
    }
    return costMethod_;
}

void Tdbjlsub::KnowItemCostMethod(int item, const std::optional<QString>& method)
{
    // The item is not checked against sub_wpid; a later call for a different sub_wpid simply
    // queries again.
    costMethodItem_ = item;
    costMethod_ = method;
}

void Tdbjlsub::beforeSave() { roundNumbers(); }

// Amounts keep 4 decimals and rates 2, rounded half away from zero here, so
// both backends store the same value. Sequence numbers and grid positions
// are doubles and stay as they are.
void Tdbjlsub::roundNumbers()
{
    for (int i = 0; i < def().columns.size(); ++i) {
        // Load-only columns such as sub_ckcs are never written, so they are left unrounded.
        if (def().columns[i].type != cs::ColType::Num || !def().columns[i].written || i == Column::sub_blxh || i == Column::sub_xh1
            || i == Column::sub_xh11)
            continue;
        // For example, 0.125 in sub_sl becomes 0.13, while sub_wpje keeps four places.
        setValue(i, cs::RoundToScale(num(i), i == Column::sub_dfb || i == Column::sub_sl || i == Column::sub_zkl ? 2 : 4));
    }
}
