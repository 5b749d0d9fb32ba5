// The company name printed at the head of documents: a text option the
// parameter screen edits with the others.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0013_company_heading(Tdm& dm)
{
    Exec(dm, QStringLiteral("insert into sys_xtcs (ID, NAME1, SM1, value1, defvalue, zt) values (29, ?, ?, 0, '', 0)"),
         {QStringLiteral("公司名称"), QStringLiteral("打印单据抬头的公司名称")});
}

} // namespace cs::migrations
