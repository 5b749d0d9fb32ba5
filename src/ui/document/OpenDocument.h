#pragma once
// The document dispatcher: lists and reports open an existing document by its
// type code and id. Each document screen registers an opener for its types;
// the opener loads the document (header by id, lines by the header's id) in
// existing-document mode and shows it.
//
// In view mode a screen makes these commands unavailable:
//   11 purchase receipt   "保存(&S)", "过帐保存" disabled
//   12 purchase return    "保存(&S)", "保存过账" disabled
//   13 other receipt      "保存", "保存过账" disabled
//   21 sales delivery     "保存(&S)", "删除行(&D)", "保存过账" disabled
//   22 sales return       "保存(&S)", "删除行(&D)", "保存过账" disabled
//   23 other issue        "保存", "删行" disabled
//   31 receipt            "保存", "删行", "保存过账" hidden
//   32 payment            "保存", "删行", "保存过账" disabled
//   33 transfer           "保存", "保存过账" disabled
//   61 loss               "保存(&S)", "删除行(&D)", "保存过账" disabled
//   62 overflow, 91 and 92 transfers: nothing
// Every type is shown modally and its opener returns true when the screen was
// closed with OK, except 21: it opens in a tab of cs::CommandPages() captioned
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
// a screen. Type 188 has no screen: only its right is checked (a refusal
// shows "无此权限!!!"). Errors are shown and give false.
bool OpenDocument(int type, int id, const QString& mode);

// A sales delivery opened for viewing from a report: the right of
// "销售单录入", then type 21 in view mode.
void OpenSalesDeliveryView(int id);

} // namespace cs
