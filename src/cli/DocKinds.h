#pragma once
// The document kinds `cangshu-cli doc` takes. Each kind names the function
// that runs an action (save, post, unpost, delete) on a document of the
// kind given as JSON; a new kind adds its row to the table in cmd_doc.cpp
// and its runner in a file of its own.
#include "cli/JsonFields.h"

#include "core/frame/DocType.h"

class Tdm;

namespace cli {

struct DocResult {
    int id = 0;
    QString number;
};

// Runs `action` on the document; the kind's code is `type`. Rule refusals
// raise cs::Error (exit 1), input that breaks the format InputError (exit 2).
using DocRunner = DocResult (*)(Tdm& dm, const QString& action, const JsonFields& doc, int type);

struct DocKind {
    cs::DocType type;
    const char* caption;
    DocRunner run;
};

// Stock documents (dbjl/dbjlsub): DocStock.cpp.
DocResult RunStockDocument(Tdm& dm, const QString& action, const JsonFields& doc, int type);

} // namespace cli
