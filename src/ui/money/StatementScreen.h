// Screens: Tfrm_wldzd, Tfrm_cgdzd.
#pragma once
// The statement of account of one party over a period ("往来对账单管理" for a
// customer, "采购往来对账单管理" for a supplier): the journal rows in sequence
// with what is still unpaid and uninvoiced after each row, counting the rows
// before the period too. Tfrm_wldzd and Tfrm_cgdzd are its two uses.
#include "core/db/DataSet.h"
#include "core/io/PrintData.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class TGrid;

class StatementScreen : public QWidget {
    Q_OBJECT
public:
    // The party box: "..." takes the only party the typed text finds, else
    // shows the pick dialog of the screen's kind.
    void pickParty();
    // Takes a party as the pick would.
    void setParty(int partyId, const QString& name);
    // "查询": refused with "单位名称没有选择" while no party is chosen.
    void query();
    void print();       // "打印": the statement's template
    void design();      // "打印设计": the template beside a preview of this statement
    bool exportExcel(); // "导出EXCEL"

    bool sales() const { return sales_; }
    int partyId() const { return partyId_; }
    // The title of the printed statement.
    QString printTitle() const;
    // The statement's template and what fills it.
    QString templateName() const;
    cs::PrintData printData() const;

    QLineEdit* partyEdit() const { return partyEdit_; }
    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

protected:
    // Reads the server date from Tdm::current().
    StatementScreen(bool sales, QWidget* parent);

private:
    bool sales_;
    int partyId_ = 0;
    cs::DataSet rows_;
    QLineEdit* partyEdit_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    TGrid* grid_ = nullptr;
};

// "往来对账单管理": customers, over the sales journal.
class Tfrm_wldzd : public StatementScreen {
    Q_OBJECT
public:
    explicit Tfrm_wldzd(QWidget* parent = nullptr) : StatementScreen(true, parent) {}
};

// "采购往来对账单管理": suppliers, over the purchase journal.
class Tfrm_cgdzd : public StatementScreen {
    Q_OBJECT
public:
    explicit Tfrm_cgdzd(QWidget* parent = nullptr) : StatementScreen(false, parent) {}
};
