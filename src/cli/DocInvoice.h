#pragma once
// The invoices of cangshu-cli doc: a JSON document whose "type" is "KP-X"
// (sales invoice) or "KP-C" (purchase invoice), see docs/cli-doc.md.
#include <QJsonObject>
#include <QString>
#include <utility>

class Tdm;

namespace cli {

// Whether the JSON names an invoice kind.
bool IsInvoiceJson(const QJsonObject& o);

// Runs save, post (the same: an invoice counts from its first save), unpost
// (refused: an invoice has no posted state) or delete; returns the invoice's
// ID and number. Every field is checked before anything is written.
std::pair<int, QString> RunInvoiceDoc(Tdm& dm, const QString& action, const QJsonObject& o);

} // namespace cli
