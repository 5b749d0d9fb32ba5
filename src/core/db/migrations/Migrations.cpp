// The ordered list of schema migrations. A new table, view or seed row set is
// a new file in this folder and one line at the end of this list; released
// migrations are never edited.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs {

const std::vector<Migration>& Migrations()
{
    static const std::vector<Migration> list = {
        {1, "frame: pinyin table", migrations::m0001_frame},
        {2, "frame: field rules", migrations::m0002_field_rules},
        {3, "frame: document number counters", migrations::m0003_numbering},
        {4, "frame: company options", migrations::m0004_parameters},
        {5, "frame: operators and rights", migrations::m0005_operators},
        {6, "frame: column settings", migrations::m0006_column_settings},
        {7, "master data: warehouses, lists, parties, items", migrations::m0007_master_data},
        {8, "documents: headers, lines, types, view", migrations::m0008_documents},
        {9, "money: receivable and payable ledger, statement journals", migrations::m0009_ledger},
        {10, "trade: orders", migrations::m0010_orders},
        {11, "trade: party prices and price history", migrations::m0011_prices},
        {12, "inventory: set costs, stock totals, posting indexes", migrations::m0012_set_costs},
        {13, "frame: company name on printed documents", migrations::m0013_company_heading},
        {14, "money: accounts ledger, transfers, receipts and payments", migrations::m0014_money_accounts},
        {15, "trade: invoices", migrations::m0015_invoices},
        {16, "inventory: stock-take count sheets", migrations::m0016_stock_take},
        {17, "reports: shortage view, report indexes", migrations::m0017_reports},
        {18, "reports: room for the order lines' actual quantity", migrations::m0018_order_reports},
        {19, "reports: report screens among the configurable screens", migrations::m0019_report_screens},
        {20, "frame: rights for payments and transfers", migrations::m0020_money_rights},
    };
    return list;
}

} // namespace cs
