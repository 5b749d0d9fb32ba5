#pragma once
// The arithmetic of price records, shared by the editors, the bulk rate
// change and the repair, so a price reads the same wherever it is computed.
//
// A customer record's rate is a mark-up in percent on its base price (5 is
// +5 %); a supplier record's rate is a discount factor (1 = none, 0.9 =
// 10 % off). Prices include tax; the price excluding tax is the price
// divided by (1 + tax rate / 100).
#include <QString>
#include <optional>

class TJC_KHWPZL;

namespace cs {

// Base price with the customer mark-up, rounded by the price mask (empty: to
// the stored 4 decimals).
double MarkedUpPrice(double basePrice, double markUpPercent, const QString& priceMask = {});
// Base price times the supplier discount factor, at the stored 4 decimals.
double DiscountedPrice(double basePrice, double factor);
// The factor the supplier editor uses once a base price is typed: 0 means
// "not set" and counts as 1.
double EffectiveDiscountFactor(double factor);
// Price including tax → price excluding tax, at the stored 4 decimals.
double PriceExcludingTax(double price, double taxRatePercent);

// The rate text of "调整浮动率" as a number; nothing when it is none (the
// dialog then says "录入浮动率不合法,请重新录入").
std::optional<double> ParseFloatRate(const QString& text);

// "调整浮动率" on one record: zkl := rate, wpdj := the marked-up base price
// (the base price itself for rate 0), wpbhsdj from wpdj and the record's
// tax rate. Changes the object only; the caller writes it.
void ApplyFloatRate(TJC_KHWPZL& record, double rate);

} // namespace cs
