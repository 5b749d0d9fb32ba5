// What a document screen prints: the stored document's data and template,
// and the party it needs first.
#include "ui/document/DocumentScreen.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentPrintData.h"

namespace cs {

bool DocumentScreen::readyToPrint()
{
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("请选择好单位资料"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

DocumentPrint DocumentScreen::storedPrint(int id) { return DocumentPrintData(Tdm::current(), id); }

QString DocumentScreen::printTemplateName() const { return DocumentTemplateName(code(setup_.type), party_.printFormat); }

} // namespace cs
