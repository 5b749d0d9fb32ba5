// Costs: approved set costs.
#include "db/Schema.h"
#include "db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0012_set_costs(Tdm& dm)
{
    (void)dm;
}

} // namespace cs::migrations
