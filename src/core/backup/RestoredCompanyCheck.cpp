// What a restored company must pass before the restore is kept.
#include "core/backup/BackupBackends.h"
#include "core/check/CompanyCheck.h"
#include "core/db/Schema.h"
#include "core/db/SchemaObjects.h"

namespace cs::backup {

void CheckRestoredCompany(Tdm& dm, int version)
{
    // The objects as restored, read back from the company itself.
    const QStringList objects = SchemaObjectProblems(dm);
    if (!objects.isEmpty())
        throw BackupFileRejected(QStringLiteral("恢复后的数据库对象与本程序的定义不符，恢复已撤销：%1").arg(FewOf(objects)));
    // The company check reads today's schema: an older company is checked
    // once it has been upgraded, when it is opened next.
    if (version != LatestSchemaVersion())
        return;
    QStringList problems;
    for (const CheckProblem& p : CheckCompany(dm))
        problems << QStringLiteral("[%1] %2").arg(p.category, p.text);
    if (!problems.isEmpty())
        throw BackupFileRejected(QStringLiteral("恢复的公司未通过数据检查，恢复已撤销：%1").arg(FewOf(problems)));
}

} // namespace cs::backup
