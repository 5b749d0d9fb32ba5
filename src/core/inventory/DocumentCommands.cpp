#include "inventory/DocumentCommands.h"

#include "db/TransactionGuard.h"
#include "entities/Tdbjl.h"
#include "frame/Errors.h"

namespace cs {
namespace {

void loadStored(Tdbjl& doc, int id)
{
    if (id <= 0 || !doc.LoadById(id))
        RaiseError(QStringLiteral("单据不存在"));
}

} // namespace

int SaveAndPostDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines)
{
    TransactionGuard guard(dm);
    const int id = SaveDocument(dm, header, lines);
    Tdbjl doc(dm);
    loadStored(doc, id);
    doc.Post();
    guard.commit();
    return id;
}

void PostDocumentCommand(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadStored(doc, id);
    doc.Post();
    guard.commit();
}

void UnpostDocumentCommand(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadStored(doc, id);
    doc.Unpost();
    guard.commit();
}

} // namespace cs
