/*
 * Computes the price formulas of price records on plain doubles, rounding each stored result to 4
 * decimals unless a price mask is given. It also applies a float rate to a loaded record in
 * memory.
 */
#include "core/trade/PriceArithmetic.h"

#include "core/entities/TJC_KHWPZL.h"
#include "core/frame/TWEXTOOL.h"
#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

namespace {

constexpr int kStoredDecimals = 4;

} // namespace

double MarkedUpPrice(double basePrice, double markUpPercent, const QString& priceMask)
{
    const double price = TWEXTOOL::AddPercent(basePrice, markUpPercent);
    // A non-empty mask replaces the 4-decimal rounding with rounding by that format.
    return priceMask.isEmpty() ? RoundHalfAway(price, kStoredDecimals) : TWEXTOOL::RoundByFormat(priceMask, price);
}

double DiscountedPrice(double basePrice, double factor) { return RoundHalfAway(basePrice * factor, kStoredDecimals); }

double EffectiveDiscountFactor(double factor) { return factor == 0 ? 1 : factor; }

// For example, 113 at a 13 % tax rate gives 113 / 1.13 = 100.
double PriceExcludingTax(double price, double taxRatePercent) { return RoundHalfAway(price / (taxRatePercent / 100 + 1), kStoredDecimals); }

std::optional<double> ParseFloatRate(const QString& text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rate))
        return std::nullopt;
    return rate;
}

void ApplyFloatRate(TJC_KHWPZL& record, double rate)
{
    record.setzkl(rate);
    // wpdj is set before wpbhsdj because the next line reads the new wpdj. No mask is passed here,
    // so the price is rounded to 4 decimals.
    record.setwpdj(MarkedUpPrice(record.zqdj(), rate));
    record.setwpbhsdj(PriceExcludingTax(record.wpdj(), record.wpsl()));
}

} // namespace cs
