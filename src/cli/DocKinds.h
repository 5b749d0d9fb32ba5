#pragma once
// The document kinds `cangshu-cli doc` takes. A document is read in two
// steps: its kind's reader turns the JSON into a draft, every field checked
// by the one typed reader (JsonFields) with nothing looked up or written;
// then the draft runs in the company, in one transaction. A new kind adds
// its row to the table in DocDraft.cpp and its reader in a file of its own.
#include "cli/JsonFields.h"

#include "core/frame/DocType.h"

#include <memory>

class Tdm;

namespace cli {

// A document read from JSON and checked, ready to run one action.
class DocDraft {
public:
    virtual ~DocDraft() = default;
    // Looks up the codes, runs the engine's command and returns the line to
    // print. Rule refusals raise cs::Error (exit 1); a field whose limit
    // the company database declares, InputError (exit 2).
    virtual QString run(Tdm& dm) const = 0;
};

using DocDraftPtr = std::unique_ptr<const DocDraft>;

// Reads the document of kind `type` (the JSON value of "type": a number, or
// "KP-X"/"KP-C") for `action` (save, post, unpost, delete, approve,
// unapprove); refuses with InputError naming the field.
using DocReader = DocDraftPtr (*)(const JsonFields& doc, const QString& action, const QJsonValue& type);

struct DocKind {
    QJsonValue type;     // as the JSON gives it: 21, "KP-X"
    const char* caption; // nullptr: taken but not listed (another name of a listed kind)
    DocReader read;
};

// Stock documents (dbjl/dbjlsub): DocStock.cpp.
DocDraftPtr ReadStockDraft(const JsonFields& doc, const QString& action, const QJsonValue& type);
// Receipts, payments (31, 32) and transfers (33, 91, 92): DocMoney.cpp.
DocDraftPtr ReadMoneyDraft(const JsonFields& doc, const QString& action, const QJsonValue& type);
// Sales and purchase orders (1, 2): DocOrder.cpp.
DocDraftPtr ReadOrderDraft(const JsonFields& doc, const QString& action, const QJsonValue& type);
// Invoices ("KP-X" sales, "KP-C" purchase): DocInvoice.cpp.
DocDraftPtr ReadInvoiceDraft(const JsonFields& doc, const QString& action, const QJsonValue& type);

// The whole reading of `cangshu-cli doc`: the JSON text of one document
// turned into its checked draft, without opening a company. Refuses input
// that breaks the format (InputError) and actions a kind does not have
// (cs::Error), naming the field.
DocDraftPtr ReadDocDraft(const QByteArray& json, const QString& action);

// A stored document named by "id", else by "number" (unpost, delete,
// approve), read refusing keys outside `keys`; `what` names the document
// in the refusal ("单据", "订单").
struct StoredRef {
    int id = 0;
    QString number; // when no id
};
StoredRef ReadStoredRef(const JsonFields& doc, const QStringList& keys, const QString& what);

// `id`, or "错误:<what> <code> 不存在" when it is 0 (nothing found).
int Existing(int id, const QString& what, const QString& code);
// The ID of the party (dw_no) or item (WP_NO) numbered `number` on a
// document; refuses an unknown number and a category (a row with sub-rows).
int DocumentPartyId(Tdm& dm, const QString& number);
int DocumentItemId(Tdm& dm, const QString& number);
// The warehouse numbered `number` (ck_no), the account named `name` (zk_mc).
int WarehouseId(Tdm& dm, const QString& number);
int AccountId(Tdm& dm, const QString& name);

// The line printed for a document: its ID and number.
QString IdAndNumber(int id, const QString& number);

} // namespace cli
