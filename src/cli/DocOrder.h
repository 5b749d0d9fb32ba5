#pragma once
// cangshu-cli doc for sales orders (type 1) and purchase orders (type 2):
// the JSON form of docs/cli-doc.md run through the order commands the order
// screens use ("保存", "保存并审核", "审核", "反审", "删除").
#include "cli/JsonFields.h"

class Tdm;

namespace cli {

// Whether "type" names an order kind: the JSON number 1 or 2.
bool IsOrderKind(const QJsonValue& type);

// Runs the action (save, post, approve, unapprove or its synonym unpost,
// delete) and returns the line to print: the order's ID and number, after a
// save also the keys of its lines in order. Rule refusals raise cs::Error,
// input that breaks the format InputError.
QString RunOrderDoc(Tdm& dm, const QString& action, const JsonFields& doc);

} // namespace cli
