// The ordered list of schema migrations. A new table, view or seed row set is
// a new file in this folder and one line at the end of this list; released
// migrations are never edited.
#include "db/Schema.h"
#include "db/migrations/MigrationSteps.h"

namespace cs {

const std::vector<Migration>& Migrations()
{
    static const std::vector<Migration> list = {
        {1, "frame: pinyin table", migrations::m0001_frame},
    };
    return list;
}

} // namespace cs
