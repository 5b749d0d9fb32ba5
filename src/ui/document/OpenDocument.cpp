/*
 * Keeps one registry from document type to opener and dispatches open requests through it. Screens
 * register openers; OpenDocument looks one up and runs it inside runCommand, returning its result.
 * Production issues only have their right checked, and a sales delivery view checks its right
 * before calling the registered opener.
 */
#include "ui/document/OpenDocument.h"

#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"

#include <QHash>

namespace cs {
namespace {

QHash<int, DocumentOpener>& openers()
{
    static QHash<int, DocumentOpener> h;
    return h;
}

} // namespace

DocumentOpener RegisterDocumentScreen(int type, DocumentOpener opener)
{
    // take removes the old entry, so an empty opener leaves the type unregistered.
    DocumentOpener previous = openers().take(type);
    if (opener)
        openers().insert(type, std::move(opener));
    return previous;
}

bool OpenDocument(int type, int id, const QString& mode)
{
    if (type == code(DocType::ProductionIssue)) {
        runCommand([] { RequireCommandRight(QStringLiteral("单据:生产领料单")); });
        // This type always gives false, whether or not the right check passes.
        return false;
    }
    const DocumentOpener opener = openers().value(type);
    if (!opener)
        return false;
    // Stays false unless the opener returns inside runCommand.
    bool result = false;
    runCommand([&] { result = opener(id, mode == kViewMode); });
    return result;
}

void OpenSalesDeliveryView(int id)
{
    runCommand([id] {
        RequireCommandRight(QStringLiteral("销售单录入"));
        if (const DocumentOpener opener = openers().value(code(DocType::SalesDelivery)))
            opener(id, true);
    });
}

} // namespace cs
