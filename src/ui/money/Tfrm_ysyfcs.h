// Screens: Tfrm_ysyfcs, Tfrm_ysyfcs1, OpeningBalanceBox.
#pragma once
// "初始应收" (customers) and "初始应付" (suppliers): the parties one level at
// a time with their opening balance. A double click on a group opens the
// parties below it, on a party the dialog "应收应付登记"; "查找" keeps the
// parties whose number or name contains the keyword; "返回" drops the
// keyword and goes back up, or closes at the top.
#include "core/db/DataSet.h"

#include <QDialog>
#include <QStringList>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TGrid;

// "应收应付登记": the opening receivable and payable of one party.
class OpeningBalanceBox : public QDialog {
    Q_OBJECT
public:
    OpeningBalanceBox(int partyId, const QString& partyName, double receivable, double payable, QWidget* parent = nullptr);

    // "确定": refused at view-only level; on success closes with OK. A
    // failing save is rolled back and leaves the dialog open.
    void confirm();

    QDoubleSpinBox* receivableEdit() const { return receivable_; }
    QDoubleSpinBox* payableEdit() const { return payable_; }
    QPushButton* button(const QString& text) const;

private:
    int partyId_;
    QDoubleSpinBox* receivable_ = nullptr;
    QDoubleSpinBox* payable_ = nullptr;
};

class Tfrm_ysyfcs : public QDialog {
    Q_OBJECT
public:
    // Customers. Reads from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_ysyfcs(QWidget* parent = nullptr) : Tfrm_ysyfcs(QStringLiteral("K"), parent) {}

    void openRow(int row); // a double click
    void find();           // "查找"
    void goBack();         // "返回"

    QString kind() const { return kind_; }
    QString currentParent() const;
    int currentPartyId() const;
    bool isFiltered() const { return !keyword_.isEmpty(); }

    TGrid* grid() const { return grid_; }
    QLineEdit* keywordEdit() const { return keywordEdit_; }
    QPushButton* button(const QString& text) const;

protected:
    Tfrm_ysyfcs(const QString& kind, QWidget* parent);

private:
    // Reads the level shown, keeps the keyword's rows and makes the party
    // with this ID current when it is listed.
    void load(int currentId = 0);
    void showRows(int currentId);

    QString kind_;
    QStringList levels_;
    QString keyword_;
    cs::DataSet all_;
    cs::DataSet shown_;
    TGrid* grid_ = nullptr;
    QLineEdit* keywordEdit_ = nullptr;
};

// Suppliers.
class Tfrm_ysyfcs1 : public Tfrm_ysyfcs {
    Q_OBJECT
public:
    explicit Tfrm_ysyfcs1(QWidget* parent = nullptr) : Tfrm_ysyfcs(QStringLiteral("G"), parent) {}
};
