#pragma once
// The company check: reads the whole company database and reports every place
// where what is stored disagrees with what it is derived from — the stock
// totals and line costs with the posted lines, the ledgers with their
// documents, invoiced and order quantities with the lines that make them,
// rows whose document is gone, numbers used twice within a kind, and the
// database objects with the schema's own definitions.
//
// Read only: it runs in one read transaction (a snapshot), or inside the
// caller's transaction when there is one, and writes nothing.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Tdm;

namespace cs {

struct CheckProblem {
    QString category; // the group of checks, e.g. "库存合计"
    QString text;     // what disagrees: document, item, warehouse or party, expected and found
    QStringList rows; // the stored rows involved, "table key=value"
};

// Called before each group of checks: `done` of `total` groups, and the
// group about to run.
using CheckProgress = std::function<void(int done, int total, const QString& step)>;

QList<CheckProblem> CheckCompany(Tdm& dm, const CheckProgress& progress = {});

// The categories, in the order the check reports them.
extern const QString kCheckStockTotals;
extern const QString kCheckLineCosts;
extern const QString kCheckPartyLedger;
extern const QString kCheckAccountLedger;
extern const QString kCheckInvoiced;
extern const QString kCheckOrders;
extern const QString kCheckOrphans;
extern const QString kCheckNumbers;
extern const QString kCheckSchemaObjects;

} // namespace cs
