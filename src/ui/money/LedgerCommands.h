#pragma once
// Plugs the screens of the receivable/payable ledger into the command table:
// the summaries and details, the two statements and the opening balances.
namespace cs {

void RegisterMoneyLedgerCommands();

} // namespace cs
