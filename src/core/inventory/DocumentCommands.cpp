#include "core/inventory/DocumentCommands.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tdbjl.h"
#include "core/base/Errors.h"
#include "core/inventory/LineSteps.h"
#include "core/inventory/Posting.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {
namespace {

void loadStored(Tdbjl& doc, int id)
{
    if (id <= 0 || !doc.LoadById(id))
        RaiseError(QStringLiteral("单据不存在"));
}

} // namespace

// Saving and then posting would write every line twice and give it two
// places in the posting sequence, the first of which nothing can see: the
// lines are written once, posted. The header is marked posted first, so each
// line is checked as a posted line, in grid order (CheckLinesToPost): a
// line's missing quantity or warehouse comes before a later line's price.
// Then, line by line as they are written, what depends on the lines before
// (the price its cost gives it, the stock it leaves, the order side).
int SaveAndPostDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines)
{
    const QDate today = TWEXTOOL(dm).ServerDate();
    QVector<JournalLine> journal;
    DocumentSaveSteps steps;
    steps.beforeLines = [&](Tdbjl& doc, const std::vector<Tdbjlsub*>& built, const ItemFactsById& items) {
        MarkPosted(doc, today);
        CheckLinesToPost(dm, built, items);
    };
    steps.beforeLine = [&](Tdbjlsub& line) { PrepareLinePosting(line, today); };
    steps.afterLine = [&](Tdbjlsub& line) {
        RecordLinePosting(line);
        journal << JournalLineOf(line);
    };
    steps.afterLines = [&](Tdbjl& saved) {
        // The header as stored (a new header object would insert again).
        Tdbjl doc(dm);
        loadStored(doc, saved.ID());
        MarkPosted(doc, today);
        WritePostedTotals(doc);
        WritePostedLedger(doc, journal);
    };
    return SaveDocument(dm, header, lines, steps);
}

void PostDocumentCommand(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadStored(doc, id);
    PostDocument(doc);
    guard.commit();
}

void UnpostDocumentCommand(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadStored(doc, id);
    UnpostDocument(doc);
    guard.commit();
}

} // namespace cs
