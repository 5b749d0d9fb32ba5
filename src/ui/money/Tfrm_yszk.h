// Screens: Tfrm_yszk, Tfrm_fpyszk.
#pragma once
// "账款明细": the parties one level at a time with what each customer owes
// ("应收金额") and what is owed to each supplier ("应付金额"), summed in the
// footer, and the company's totals in the status line. A double click on a
// group opens the parties below it; "返回" goes back up or closes; "明细账"
// opens the current party's detail. Hosted in a tab by the navigation window
// or shown modally by the menu.
//
// Tfrm_fpyszk ("应收应付账款") is the same list over the ledger by invoices,
// for both kinds at once, without drilling into groups.
#include "core/db/DataSet.h"
#include "core/io/PrintData.h"
#include "core/money/LedgerQueries.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TGrid;

class Tfrm_yszk : public QDialog {
    Q_OBJECT
public:
    // kind "K" lists customers, "G" suppliers. Reads from Tdm::current(); a
    // failing read throws cs::Error.
    explicit Tfrm_yszk(const QString& kind, QWidget* parent = nullptr);

    // The commands.
    void goBack();           // "返回"
    void openDetail();       // "明细账"
    void openLevel(int row); // a double click on a row
    void print();            // menu "打印"
    bool exportExcel();      // menu "导出EXCEL"

    QString kind() const { return kind_; }
    QString currentParent() const;
    const QStringList& openedLevels() const { return levels_; }
    int currentPartyId() const;
    // The title of the printed list.
    QString printTitle() const;
    // What the template "应收账款汇总表.rmf" prints: the rows as listed.
    cs::PrintData printData() const;

    TGrid* grid() const { return grid_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* button(const QString& text) const;
    QAction* menuAction(const QString& text) const;

public Q_SLOTS:
    void done(int result) override;

protected:
    // The list over `book`; an empty kind lists both kinds.
    Tfrm_yszk(cs::LedgerBook book, const QString& kind, bool drill, QWidget* parent);

    // Opens the detail screen of a party; the invoice list opens its own.
    virtual void showDetail(int partyId, bool supplier);

private:
    void build();
    void load();

    cs::LedgerBook book_;
    QString kind_;
    bool drill_;
    cs::DataSet parties_;
    QStringList levels_;
    TGrid* grid_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* menu_ = nullptr;
    bool closed_ = false;
};

class Tfrm_fpyszk : public Tfrm_yszk {
    Q_OBJECT
public:
    explicit Tfrm_fpyszk(QWidget* parent = nullptr);

protected:
    void showDetail(int partyId, bool supplier) override;
};
