#pragma once
// Plugs the money screens into the command registry and the document
// dispatcher: receipts, payments and transfers (DocType::Transfer and its two
// ledger sides TransferOut, TransferIn), the
// account screens and the pending documents.
#include <QString>

class QWidget;

namespace cs {

void RegisterMoneyCommands();

// "收款单" / "采购付款单" on a stock document screen: a new receipt or payment
// (`kind` DocType::Receipt or Payment) for the party, modally, with `amount` proposed on the first
// account when above 0.
void OpenSettlementFor(int kind, int partyId, double amount, QWidget* parent);

class DocumentScreen;
// The same for the document on `screen`, its open amount proposed: what the
// stored document leaves to settle, or for input not saved yet, the lines'
// total less the discount and what is paid at once.
void SettleDocument(DocumentScreen& screen, int kind);

} // namespace cs
