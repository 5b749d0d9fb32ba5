#include "ui/widgets/MoneyFormat.h"

#include "core/db/Tdm.h"
#include "core/system/tdblink.h"

namespace cs {

QString AmountFormat() { return Tdm::current().link().amountMask(); }

QString PriceFormat() { return Tdm::current().link().priceMask(); }

} // namespace cs
