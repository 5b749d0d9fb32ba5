#pragma once
// How money reads on every screen: amounts with the decimals of the
// company's amount mask (option 26), prices with those of its price mask
// (option 25), so a document, its footer, a ledger and a balance show one
// amount alike.
#include <QString>

namespace cs {

QString AmountFormat();
QString PriceFormat();

} // namespace cs
