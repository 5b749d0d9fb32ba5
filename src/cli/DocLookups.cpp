// Codes a document given as JSON names, looked up in the company as the
// draft runs (inside its transaction, so a refusal writes nothing).
#include "cli/DocKinds.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QSqlQuery>

namespace cli {
namespace {

// The row numbered `number` of a code tree; `what` names the tree's rows
// ("单位", "物品"). A category (a row with rows under it) holds no business
// of its own, so no document takes it.
int leafId(Tdm& dm, const QString& sql, const QString& number, const QString& what)
{
    QSqlQuery& q = cs::ExecCached(dm, sql, {number});
    if (!q.next()) {
        q.finish();
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, number));
    }
    const int id = q.value(0).toInt();
    const bool category = q.value(1).toString().trimmed() == QLatin1String("*");
    q.finish();
    if (category)
        cs::RaiseError(QStringLiteral("%1 %2 是类别(有下级%1)，不能用在单据上").arg(what, number));
    return id;
}

} // namespace

int IdByCode(Tdm& dm, const QString& sql, const QString& code, const QString& what)
{
    const QVariant id = cs::Scalar(dm, sql, {code});
    if (!id.isValid())
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, code));
    return id.toInt();
}

int DocumentPartyId(Tdm& dm, const QString& number)
{
    return leafId(dm, QStringLiteral("select ID, dw_sfxj from jc_dwinfo where dw_no = ?"), number, QStringLiteral("单位"));
}

int DocumentItemId(Tdm& dm, const QString& number)
{
    return leafId(dm, QStringLiteral("select ID, WP_SFXJ from jc_wpinfo where WP_NO = ?"), number, QStringLiteral("物品"));
}

} // namespace cli
