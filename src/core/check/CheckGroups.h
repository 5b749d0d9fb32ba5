#pragma once
// The groups of the company check, one file each; CompanyCheck.cpp runs them.
class Tdm;

namespace cs::check {

class ProblemList;

// Stock totals (kc_wpck) and the cost of every posted line, from one ordered
// read of the posted lines (StockChecks.cpp).
void CheckStockAndCosts(Tdm& dm, ProblemList& out);
// Party ledger rows, invoice ledger rows and document totals against their
// documents (LedgerChecks.cpp).
void CheckPartyLedger(Tdm& dm, ProblemList& out);
// Account ledger rows against receipt and payment lines and transfers (LedgerChecks.cpp).
void CheckAccountLedger(Tdm& dm, ProblemList& out);
// Invoiced quantities and amounts of document lines (LinkedQuantityChecks.cpp).
void CheckInvoicedQuantities(Tdm& dm, ProblemList& out);
// Order line figures and the returned quantity of delivery lines (LinkedQuantityChecks.cpp).
void CheckOrderFigures(Tdm& dm, ProblemList& out);
// Lines, ledger and journal rows whose document is gone (OrphanChecks.cpp).
void CheckOrphanRows(Tdm& dm, ProblemList& out);
// Numbers used twice within one kind of document (NumberChecks.cpp).
void CheckDuplicateNumbers(Tdm& dm, ProblemList& out);
// Triggers, views and functions against the schema's definitions (SchemaObjectCheck.cpp).
void CheckSchemaObjects(Tdm& dm, ProblemList& out);

} // namespace cs::check
