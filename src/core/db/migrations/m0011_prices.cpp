// Prices: party price records and price history.
#include "db/Schema.h"
#include "db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0011_prices(Tdm& dm)
{
    (void)dm;
}

} // namespace cs::migrations
