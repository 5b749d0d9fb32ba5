#pragma once
// Transfers between two accounts (提现或转账): the commands of the transfer
// screen, the command line and the pending-documents list, one transaction
// each.
#include <QDate>
#include <QString>

class Tdm;

namespace cs {

struct TransferDraft {
    int id = 0;     // 0: a new transfer
    QString number; // empty: a stored transfer's own, a new one's the next "TX", taken inside the save
    QDate date;
    QString maker;
    QString remark;
    double amount = 0;
    int fromAccount = 0; // FZKID, the paying account
    int toAccount = 0;   // SZKID, the receiving account
};

// Saves the transfer (posting it when `post`) and returns its ID. The fields
// are set in the order the entity checks them, so the first empty one names
// the message. A posted transfer keeps its ledger rows when re-saved; only
// an amount, a date or accounts that differ from what was posted are refused,
// since the rows would no longer match. A number another transfer has is
// refused.
int SaveTransfer(Tdm& dm, const TransferDraft& draft, bool post);
void PostTransfer(Tdm& dm, int id);
void UnpostTransfer(Tdm& dm, int id);
// Only an unposted transfer can be deleted.
void DeleteTransfer(Tdm& dm, int id);

TransferDraft LoadTransfer(Tdm& dm, int id);
bool TransferPosted(Tdm& dm, int id);
int TransferIdByNumber(Tdm& dm, const QString& number);

} // namespace cs
