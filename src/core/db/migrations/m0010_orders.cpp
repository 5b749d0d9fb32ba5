// Orders: order headers, lines and views.
#include "db/Schema.h"
#include "db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0010_orders(Tdm& dm)
{
    (void)dm;
}

} // namespace cs::migrations
