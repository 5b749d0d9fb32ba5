#pragma once
// Plugs the sales order search and the sales order summaries into the command table.
class QWidget;
class ReportScreen;

namespace cs {

void RegisterSalesOrderReportCommands();

// The screens as their commands open them (tests open them the same way).
ReportScreen* NewSalesOrderSearch(QWidget* parent = nullptr);
ReportScreen* NewSalesOrderSummary(const char* report, QWidget* parent = nullptr);

// "修复" of the order search: the fulfilment of every order line counted
// again in one transaction under the wait window; an error is shown and
// leaves everything as it was. True when it ran.
bool RepairOrdersCommand();

} // namespace cs
