#pragma once
// The pending documents (业务草稿): every unposted stock document, receipt,
// payment and transfer (DocType::Transfer) of a kind the operator holds a
// granted right for, oldest first. From the list a document is
// opened, posted or deleted; posting and deleting are one transaction each.
#include <QString>
#include <QVariantList>

class Tdm;

namespace cs {

// Columns: id, djlx, dwid, djrq, sh, djbh, bz, dw_no, dw_mc, shzt, djlx_mc
// (the kind's caption).
QString PendingDocumentsSql();
QVariantList PendingDocumentsParams(int operatorAutoid);

// The caption of a kind in the list ("入库单", "收款单", "提现或转账" …).
QString PendingKindName(int djlx);
// The right "删除" and "审核" need for a kind; empty for kinds that need none.
QString PendingRightCode(int djlx);
// Production plans and production issues are not posted from the list.
bool PendingPostable(int djlx);

// Deletes or posts the document; messages of the document's own rules.
void DeletePendingDocument(Tdm& dm, int djlx, int id);
void PostPendingDocument(Tdm& dm, int djlx, int id);

} // namespace cs
