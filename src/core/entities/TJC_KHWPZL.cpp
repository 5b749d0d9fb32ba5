/*
 * Price-record entity over JC_KHWPZL that caches its item. Save checks the item and derives the
 * tax-free price unless bare_ is set.
 */
#include "core/entities/TJC_KHWPZL.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/base/NumberText.h"

const cs::TableDef& TJC_KHWPZL::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_KHWPZL"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_KHWPZL::TJC_KHWPZL(Tdm& dm) : Tbase(Def(), dm) {}

TJC_KHWPZL::~TJC_KHWPZL() = default;

void TJC_KHWPZL::WriteRow()
{
    bare_ = true;
    // bare_ is cleared on both paths, so a failed WriteRow never leaves later Saves unchecked.
    try {
        Save();
    } catch (...) {
        bare_ = false;
        throw;
    }
    bare_ = false;
}

TJC_WPINFO* TJC_KHWPZL::Item()
{
    if (wpid() < 1)
        return nullptr;
    // Reloads whenever wpid no longer matches the cached item.
    if (!item_ || item_->ID() != wpid()) {
        item_ = std::make_unique<TJC_WPINFO>(dm());
        if (!item_->LoadById(wpid())) {
            item_.reset();
            return nullptr;
        }
    }
    return item_.get();
}

void TJC_KHWPZL::beforeSave()
{
    if (bare_)
        return;
    // Example for the tax-free price: wpdj 113 at wpsl 13 gives 113 / 1.13 = 100.0000.
    if (wpid() < 1)
        RaiseError(QStringLiteral("请选择对应的物品编号"));
    // Stored at the columns' precision, so both backends keep the same value.
    setwpbhsdj(cs::RoundHalfAway(wpdj() / (wpsl() / 100 + 1), 4));
}
