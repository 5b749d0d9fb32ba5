#pragma once
// Storing a whole stock document, as every document screen does: the header
// and its lines in grid order, in one transaction. Every save rewrites the
// lines with new keys; each new line remembers the key its row had
// (sub_dyautoid), so posting can move invoice lines that refer to the old key.
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class Tdm;
class Tdbjl;
class Tdbjlsub;

namespace cs {

// The header fields the document screens set (dbjl column in the comment).
struct DocumentHeader {
    int id = 0;              // ID; 0 for a new document
    int type = 0;            // DJLX
    QDate date;              // DJRQ
    int partyId = 0;         // DWID
    QString number;          // djbh; empty: a stored document's own, a new one's the next of its type
    QString remark;          // bz
    int warehouseId = 0;     // ckid: lines without a warehouse take it
    int accountId = 0;       // zkid
    double paidNow = 0;      // sfje
    double discount = 0;     // yhje
    QString maker;           // zdr
    int inOutType = 0;       // crlx
    QString requisitioner;   // llr
    int departmentId = 0;    // bmid
    QString handler;         // jsr
    bool reserved = false;   // mrpf
    QString customerOrderNo; // khddh
    QString currency;        // bbfh
    QString paymentNote;     // skqk

    // Set by the header's save and by posting: LoadDocument fills them,
    // SaveDocument leaves the stored values as they are.
    QString name;                  // djmc
    int dailyNumber = 0;           // dqsl
    bool posted = false;           // sh
    QDate postedOn;                // shrq
    double total = 0;              // jsje
    double totalAfterDiscount = 0; // zhje
};

// A row of a document's line grid (dbjlsub column in the comment).
struct DocumentLine {
    int autoid = 0;                 // the line's key when loaded; 0 for a row added since
    int itemId = 0;                 // sub_wpid, never 0
    double quantity = 0;            // sub_wpsl, positive
    double price = 0;               // sub_wpdj, tax included
    double amount = 0;              // sub_wpje
    double costPrice = 0;           // sub_cbj
    double priceExTax = 0;          // sub_bhsdj
    double taxRate = 0;             // sub_sl, percent
    double discountFactor = 0;      // sub_zkl: 1 no discount, 0.9 ten percent off
    double priceBeforeDiscount = 0; // sub_zqdj
    double referencePrice = 0;      // sub_ckdj
    double floatRatio = 0;          // sub_dfb
    double pieces = 0;              // sub_js
    int warehouseId = 0;            // sub_ckid; below 1: the header's warehouse
    QString remark;                 // sub_bz
    QString batch;                  // sub_ph
    QString customerPartNo;         // sub_xflh
    QString specText;               // sub_bz1
    QString category;               // sub_cplb
    QString currency;               // sub_bbfh
    bool reserved = false;          // sub_mrpf
    int orderId = 0;                // sub_ddid
    int orderLineId = 0;            // sub_ddsubid
    QString orderNumber;            // sub_ddbh
    int linkedLineId = 0;           // sub_xsddsubid: returned delivery line, or sales order line bought for
    int rowNumber = 0;              // sub_xh
    double position = 0;            // sub_xh1
    double subPosition = 0;         // sub_xh11
    double materialCost = 0;        // sub_clcbj
    double unitWeight = 0;          // sub_dz
    double processingFee = 0;       // sub_jgf
};

struct StoredDocument {
    DocumentHeader header;
    QVector<DocumentLine> lines; // in the order they were saved (grid order)
};

// Saves the document: a new one (header.id 0) gets a new header; a stored
// one loses its old lines first, and keeps its type (a change is refused:
// "单据类型不能更改"). Then the header is saved and each row
// becomes a new line with the header's date, type and party and the type's
// direction. Returns the document's ID. One transaction: any refusal leaves
// everything as it was. A stored document that no longer exists raises
// "错误:单据不存在"; a document without lines "错误:没有明细记录不能保存".
int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines);

// What the save reads of the rows' items in one look-up: each existing
// item's cost method and its posted stock per warehouse (sub_ckid, 0 for
// lines without one; quantities in units of 1/10000).
struct ItemFacts {
    QString costMethod;
    QMap<int, long long> stock;
};
using ItemFactsById = QHash<int, ItemFacts>;

// What a command adds to the save (save-and-post writes each line once,
// already posted): a step after the header's save with every line built but
// none written, steps before and after each line's save, and a last step
// with the header when every line is in.
struct DocumentSaveSteps {
    std::function<void(Tdbjl&, const std::vector<Tdbjlsub*>&, const ItemFactsById&)> beforeLines;
    std::function<void(Tdbjlsub&)> beforeLine, afterLine;
    std::function<void(Tdbjl&)> afterLines;
};
int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines, const DocumentSaveSteps& steps);

// The stored document as a screen shows it; "错误:单据不存在" when it is gone.
StoredDocument LoadDocument(Tdm& dm, int id);

// Deletes the lines, each through its own delete, then the header; posted or
// not, unless invoice lines bill it ("已经有开票单据发生了，故不能反审", as
// unposting it). One transaction.
void DeleteDocument(Tdm& dm, int id);

} // namespace cs
