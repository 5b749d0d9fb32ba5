/*
 * Builds the ImportSpec for the party list's import: the expected column titles, the minimum
 * column count, other accepted titles and a saveRow callback. The callback turns one row's cells
 * into a PartyCard under the captured parentCode and hands it to SavePartyCard. Each imported row
 * therefore goes through the card's own transaction, checks and coupling.
 */
#include "core/parties/PartyImport.h"

#include "core/base/Errors.h"
#include "core/parties/Parties.h"

namespace cs {

ImportSpec PartyImportSpec(const QString& parentCode)
{
    ImportSpec plan;
    plan.columns = {QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("联系人"),
                    QStringLiteral("联系电话"), QStringLiteral("类型"),     QStringLiteral("（不导入）"),
                    QStringLiteral("传真号码"), QStringLiteral("手机号码"), QStringLiteral("单位地址")};
    plan.minColumns = 5;
    plan.otherTitles = {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("电话"), QStringLiteral("传真"),
                        QStringLiteral("手机"), QStringLiteral("地址")};
    // parentCode is captured by value, so the callback stays usable after the caller's string is
    // gone.
    plan.saveRow = [parentCode](Tdm& dm, const QStringList& cells) {
        PartyCard card;
        card.parentCode = parentCode;
        card.number = cells[0].trimmed();
        // The name is the only cell not trimmed; it reaches the card as read.
        card.name = cells[1];
        card.contact = cells[2].trimmed();
        card.phone = cells[3].trimmed();
        // The column holds one letter; anything else would not fit the
        // column on every backend, so it is refused here with a clear text.
        card.kind = cells[4].trimmed().toUpper();
        // An empty kind passes through; "k" or "g" are accepted once upper-cased.
        if (!card.kind.isEmpty() && card.kind != QLatin1String("K") && card.kind != QLatin1String("G"))
            RaiseError(QStringLiteral("类型只能是K（客户）或G（供应商），不是“%1”").arg(cells[4].trimmed()));
        card.fax = cells[6].trimmed();
        card.mobile = cells[7].trimmed();
        card.address = cells[8].trimmed();
        SavePartyCard(dm, card, {});
    };
    return plan;
}

} // namespace cs
