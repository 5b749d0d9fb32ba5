// Codes a document given as JSON names, looked up in the company as the
// draft runs (inside its transaction, so a refusal writes nothing).
#include "cli/DocKinds.h"

#include "core/base/Errors.h"
#include "core/system/CodeLookups.h"

namespace cli {
namespace {

// A category (a row with rows under it) holds no business of its own, so no
// document takes it; `what` names the tree's rows ("单位", "物品").
int leafId(const cs::CodedRow& row, const QString& number, const QString& what)
{
    Existing(row.id, what, number);
    if (row.category)
        cs::RaiseError(QStringLiteral("%1 %2 是类别(有下级%1)，不能用在单据上").arg(what, number));
    return row.id;
}

} // namespace

int Existing(int id, const QString& what, const QString& code)
{
    if (id == 0)
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, code));
    return id;
}

int DocumentPartyId(Tdm& dm, const QString& number) { return leafId(cs::PartyByNumber(dm, number), number, QStringLiteral("单位")); }

int DocumentItemId(Tdm& dm, const QString& number) { return leafId(cs::ItemByNumber(dm, number), number, QStringLiteral("物品")); }

int WarehouseId(Tdm& dm, const QString& number) { return Existing(cs::WarehouseByNumber(dm, number), QStringLiteral("仓库"), number); }

int AccountId(Tdm& dm, const QString& name) { return Existing(cs::AccountByName(dm, name), QStringLiteral("账户"), name); }

} // namespace cli
