// The frame's own tables: the character table behind mnemonic codes.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"
#include "core/db/seed/PinyinSeed.h"

namespace cs::migrations {

void m0001_frame(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table RS_HZZD ("
                       " hz varchar(2) not null primary key,"
                       " py varchar(40) not null)"),
    });
    SeedPinyinTable(dm);
}

} // namespace cs::migrations
