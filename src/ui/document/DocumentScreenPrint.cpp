// Printing from a document screen: the stored document through its template
// ("打印(&P)"), and the template editor filled with it ("打印设计").
#include "ui/document/DocumentScreen.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentPrintData.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"

namespace cs {

void DocumentScreen::print()
{
    grid()->commitEdit();
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("请选择好单位资料"), QStringLiteral("提示"));
        return;
    }
    // What prints is the stored document: input not saved yet would be missing from it.
    if (draft_.header.id <= 0 || draft_.modified()) {
        messages().info(QStringLiteral("请先保存单据!!!"), QStringLiteral("提示"));
        return;
    }
    DocumentPrint stored;
    if (!runCommand([&] { stored = storedPrint(draft_.header.id); }))
        return;
    PrintWithTemplate(this, stored.templateName, stored.data);
}

DocumentPrint DocumentScreen::storedPrint(int id) { return DocumentPrintData(Tdm::current(), id); }

QString DocumentScreen::printTemplateName() const { return DocumentTemplateName(code(setup_.type), party_.printFormat); }

void DocumentScreen::designPrint()
{
    PrintData data;
    if (draft_.header.id > 0 && !runCommand([&] { data = storedPrint(draft_.header.id).data; }))
        return;
    TemplateEditor editor(printTemplateName(), std::move(data), this);
    editor.exec();
}

} // namespace cs
