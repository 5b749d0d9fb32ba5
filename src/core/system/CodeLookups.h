#pragma once
// The rows a code typed outside the screens names: a party, item or
// warehouse by its number, an account by its name, a document by its number,
// a line by its key. Each answers 0 (or an empty text) when nothing matches,
// so the caller words the refusal in its own terms.
#include <QString>

class Tdm;

namespace cs {

// A row of a code tree; `category` when it has rows under it (a category
// holds no business of its own).
struct CodedRow {
    int id = 0; // 0: no row has the number
    bool category = false;
};
CodedRow PartyByNumber(Tdm& dm, const QString& number); // jc_dwinfo.dw_no
CodedRow ItemByNumber(Tdm& dm, const QString& number);  // jc_wpinfo.WP_NO

int WarehouseByNumber(Tdm& dm, const QString& number); // jc_ckinfo.CK_NO
// The first (lowest ID) account of the name: account names are not unique.
int AccountByName(Tdm& dm, const QString& name); // jc_zkinfo.zk_mc

// Stock documents (dbjl) and their lines (dbjlsub).
int StockDocumentByNumber(Tdm& dm, const QString& number);
QString StockDocumentNumber(Tdm& dm, int id);
struct StockLineRef {
    int documentId = 0; // 0: no line has the key
    int type = 0;       // sub_djlx
    int itemId = 0;
    QString documentNumber;
};
StockLineRef StockLineByKey(Tdm& dm, int lineId);
// The line of `itemId` on the stock document numbered `number` that an
// invoice bills next: the first, in grid order, with something left to
// invoice, else the first at all; 0 when the document has no such item.
int LineToInvoice(Tdm& dm, const QString& number, int itemId);

// Orders (xs_dd, both kinds) and their lines.
int OrderByNumber(Tdm& dm, const QString& number, int type);
int OrderType(Tdm& dm, int id); // 0: no such order
struct OrderLineRef {
    int orderId = 0; // 0: no line has the key
    QString orderNumber;
};
OrderLineRef OrderLineByKey(Tdm& dm, int lineId);

QString InvoiceNumber(Tdm& dm, int id); // KP.djbh

} // namespace cs
