// Screens: Tfrm_yfzkmx, Tfrm_fpyszkmx.
#pragma once
// A party's ledger with its running balance, oldest row first and the cursor
// on the last one. For a supplier the owed and paid columns swap places and
// the balance is what the company owes him.
//
// Tfrm_yfzkmx ("应收应付账款明细表") reads the ledger by documents; a double
// click opens the row's source document. Tfrm_fpyszkmx ("应收应付账款明细")
// reads the ledger by invoices.
#include "core/db/DataSet.h"
#include "core/money/LedgerQueries.h"

#include <QDialog>

class QPushButton;
class TGrid;

class Tfrm_yfzkmx : public QDialog {
    Q_OBJECT
public:
    // Reads from Tdm::current(); a failing read throws cs::Error.
    Tfrm_yfzkmx(int partyId, bool supplier, QWidget* parent = nullptr);

    // A double click: the current row's document in mode "修改"; rows
    // without a document (opening balances) open nothing.
    void openSource();

    int partyId() const { return partyId_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

public Q_SLOTS:
    void done(int result) override;

protected:
    Tfrm_yfzkmx(cs::LedgerBook book, int partyId, bool supplier, const QString& caption, QWidget* parent);

private:
    cs::LedgerBook book_;
    int partyId_;
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    bool closed_ = false;
};

class Tfrm_fpyszkmx : public Tfrm_yfzkmx {
    Q_OBJECT
public:
    Tfrm_fpyszkmx(int partyId, bool supplier, QWidget* parent = nullptr);
};
