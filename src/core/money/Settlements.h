#pragma once
// Receipts (收款单) and payments (付款单): the commands of
// their screens, the command line and the pending-documents list. Each command
// is one transaction: any refusal rolls everything back, document number
// included, and raises its text.
#include "core/frame/DocType.h"

#include <QDate>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

struct SettlementLine {
    int accountId = 0; // 0: the line is dropped on save
    double amount = 0; // sub_sfje
    QString remark;
};

struct SettlementDraft {
    int id = 0;                        // 0: a new document
    int kind = code(DocType::Receipt); // or DocType::Payment
    int partyId = 0;
    QString number; // empty: a stored document's own, a new one's the next "SKD"/"FKD", taken inside the save
    QDate date;
    QString remark;
    QString maker;
    QString receiptType;  // fklx: "开票收款", "未开票收款" or empty
    bool advance = false; // yckf
    double discount = 0;  // yhje
    QVector<SettlementLine> lines;
};

// Saves the draft (posting it when `post`) and returns its ID. An existing
// unposted document has all its lines replaced; a posted one is refused
// (unpost it first), since its ledger rows name the lines it had. A party
// that is a category, a number another receipt or payment has, and a
// receipt saved as a payment (or the reverse) are refused.
int SaveSettlement(Tdm& dm, const SettlementDraft& draft, bool post);
void PostSettlement(Tdm& dm, int id);
void UnpostSettlement(Tdm& dm, int id);
void DeleteSettlement(Tdm& dm, int id);

// A stored receipt or payment for its screen.
SettlementDraft LoadSettlement(Tdm& dm, int id);
// The IDs of the stored receipts (kind 31) or payments (32), in ID order:
// the list a settlement screen pages through.
QVector<int> SettlementIds(Tdm& dm, int kind);
// Whether receipt or payment n is posted.
bool IsSettlementPosted(Tdm& dm, int id);
// The ID of the receipt or payment with this number, 0 when none.
int SettlementIdByNumber(Tdm& dm, const QString& number);

} // namespace cs

namespace cs {

// What a stock document leaves to settle: its row in the party ledger when
// posted (the unpaid remainder), else its total after discount less the
// discount and what was paid at once; 0 for a document not stored.
double DocumentOpenAmount(Tdm& dm, int documentId);

} // namespace cs
