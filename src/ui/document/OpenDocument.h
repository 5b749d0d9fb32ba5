#pragma once
// The document dispatcher: lists and reports open an existing document by its
// type code (cs::DocType) and id. Each document screen registers an opener for its types;
// the opener loads the document (header by id, lines by the header's id) in
// existing-document mode and shows it.
//
// In view mode a screen makes these commands unavailable:
//   PurchaseReceipt   "保存(&S)", "过帐保存" disabled
//   PurchaseReturn    "保存(&S)", "保存过账" disabled
//   OtherReceipt      "保存", "保存过账" disabled
//   SalesDelivery     "保存(&S)", "删除行(&D)", "保存过账" disabled
//   SalesReturn       "保存(&S)", "删除行(&D)", "保存过账" disabled
//   OtherIssue        "保存", "删行" disabled
//   Receipt           "保存", "删行", "保存过账" hidden
//   Payment           "保存", "删行", "保存过账" disabled
//   Transfer          "保存", "保存过账" disabled
//   Loss              "保存(&S)", "删除行(&D)", "保存过账" disabled
//   Overflow, TransferOut and TransferIn: nothing
// Receipt, Payment, Transfer, TransferOut and TransferIn check the right of
// their menu command first ("无此权限：付款单查看" …), as the menu would.
// Every type is shown modally and its opener returns true when the screen was
// closed with OK, except SalesDelivery: it opens in a tab of cs::CommandPages() captioned
// with the party's name + "  销售单", and its opener returns false at once.
#include <QString>
#include <functional>

namespace cs {

// The mode text that opens a document for viewing only.
inline const QString kViewMode = QStringLiteral("查看");

// Receives the document id and whether it opens in view mode; returns the
// screen's result.
using DocumentOpener = std::function<bool(int id, bool viewMode)>;

// Registers the screen of a document type; an empty opener removes it.
// Returns the opener registered before.
DocumentOpener RegisterDocumentScreen(int type, DocumentOpener opener);

// Opens document `id` of `type`; `mode` kViewMode opens it for viewing, any
// other text normally. Returns the screen's result; false for a type without
// a screen. DocType::ProductionIssue has no screen: only its right is checked (a refusal
// shows "无此权限!!!"). Errors are shown and give false.
bool OpenDocument(int type, int id, const QString& mode);

// A sales delivery opened for viewing from a report: the right of
// "销售单录入", then DocType::SalesDelivery in view mode.
void OpenSalesDeliveryView(int id);

} // namespace cs
