#pragma once
// A line as a clerk types it into a screen's draft, cell by cell in the
// order given, and a check that a line filled in some other way (from an
// order, a price record, a delivery, a count) holds the same numbers.
#include "core/inventory/DocumentDraft.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace cs::test {

using TypedCellList = std::vector<std::pair<cs::LineField, double>>;

inline cs::DocumentLine TypedByClerk(int type, const cs::LineMasks& masks, const TypedCellList& cells)
{
    cs::DocumentDraft draft(type, masks);
    const int row = draft.appendRow();
    for (const auto& [field, value] : cells)
        draft.edit(row, field, value);
    return draft.row(row).line;
}

inline void ExpectSameNumbers(const cs::DocumentLine& made, const cs::DocumentLine& typed)
{
    EXPECT_DOUBLE_EQ(made.quantity, typed.quantity);
    EXPECT_DOUBLE_EQ(made.taxRate, typed.taxRate);
    EXPECT_DOUBLE_EQ(made.discountFactor, typed.discountFactor);
    EXPECT_DOUBLE_EQ(made.priceBeforeDiscount, typed.priceBeforeDiscount);
    EXPECT_DOUBLE_EQ(made.price, typed.price);
    EXPECT_DOUBLE_EQ(made.priceExTax, typed.priceExTax);
    EXPECT_DOUBLE_EQ(made.amount, typed.amount);
}

} // namespace cs::test
