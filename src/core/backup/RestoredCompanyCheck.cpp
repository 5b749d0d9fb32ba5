// What a restored company must pass before the restore is kept.
#include "core/backup/BackupBackends.h"
#include "core/db/SchemaObjects.h"

namespace cs::backup {

void CheckRestoredCompany(Tdm& dm)
{
    // The objects as restored, read back from the company itself.
    const QStringList problems = SchemaObjectProblems(dm);
    if (!problems.isEmpty())
        RaiseError(QStringLiteral("恢复后的数据库对象与本程序的定义不符，恢复已撤销：%1").arg(FewOf(problems)));
    // The company check (stock totals, ledgers, order figures …) belongs here too.
}

} // namespace cs::backup
