/*
 * Converts the receipt/issue kind to its stored letter, and a stored letter to its display text.
 * Saves or deletes a row of the in/out type table, each write in its own transaction that commits
 * only if the save or delete returns.
 */
#include "core/inventory/InOutTypes.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_QTCRLX.h"

namespace cs {

QString InOutKindCode(InOutKind kind) { return kind == InOutKind::Receipt ? QStringLiteral("R") : QStringLiteral("C"); }

QString InOutKindText(const QString& code)
{
    // Trimmed and upper-cased first, so " r" reads as 入库; any other code gives an empty text.
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("R"))
        return QStringLiteral("入库");
    if (c == QLatin1String("C"))
        return QStringLiteral("出库");
    return {};
}

int SaveInOutType(Tdm& dm, const InOutTypeCard& card)
{
    TransactionGuard guard(dm);
    TJC_QTCRLX type(dm);
    // An id of 0 or below fills a new row; the name is always stored trimmed.
    if (card.id > 0)
        type.LoadById(card.id);
    type.setcrlx(card.name.trimmed());
    type.setdjlb(InOutKindCode(card.kind));
    type.Save();
    guard.commit();
    return type.id();
}

void DeleteInOutType(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TJC_QTCRLX type(dm);
    type.LoadById(id);
    type.Delete();
    guard.commit();
}

} // namespace cs
