#pragma once
// cangshu-cli doc for receipts, payments and transfers (DocType::Transfer, or
// TransferOut/TransferIn as the account ledger names their two sides): the JSON form of
// docs/cli-doc.md run through the commands of the money screens.
#include <QJsonObject>
#include <QString>
#include <utility>

class Tdm;

namespace cli {

// Runs the action when the JSON names a money kind and returns true with the
// line to print in *output; false for every other kind.
bool RunMoneyDoc(Tdm& dm, const QString& action, const QJsonObject& o, QString* output);

} // namespace cli
