/*
 * Each call reads its mask anew from the tdblink of the current Tdm.
 */
#include "ui/widgets/MoneyFormat.h"

#include "core/db/Tdm.h"
#include "core/system/tdblink.h"

namespace cs {

QString AmountFormat() { return tdblink::of(Tdm::current()).amountMask(); }

QString PriceFormat() { return tdblink::of(Tdm::current()).priceMask(); }

} // namespace cs
