/*
 * Reads the amount and price display masks from the current database link on each call.
 */
#include "frame/MoneyFormat.h"

#include "db/Tdm.h"
#include "frame/tdblink.h"

namespace cs {

QString AmountFormat()
{
    return Tdm::current().link().amountMask();
}

QString PriceFormat()
{
    return Tdm::current().link().priceMask();
}

} // namespace cs
