// Screens: Tfrm_skd, Tfrm_fkd.
#pragma once
// The receipt (收款单, Tfrm_skd) and payment (付款单, Tfrm_fkd) screens: twins
// that differ in captions, messages, the discount field and whether saving
// closes the screen. A header (number, date, party with its balance, remark,
// maker), a grid of account lines typed from the keyboard (Enter moves on;
// Enter on the last cell opens a new line; F9 saves and posts), and the
// commands of the document, run by the document frame as on every document
// screen (paging, saving, unposting, printing, closing).
#include "core/db/DataSet.h"
#include "core/money/Settlements.h"
#include "ui/document/DocumentFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class TGrid;

namespace cs {

struct SettlementSetup {
    int kind = code(DocType::Receipt); // or DocType::Payment
    QString title;                     // "收款单" / "付款单"
    QString partyKind;                 // "K" / "G"
    QString amountTitle;               // "收款金额" / "付款金额"
    QString savedMessage;
    QString postedMessage;
    bool closeAfterSave = false;
    bool hasDiscount = false;    // "优惠金额："
    bool showsState = false;     // "未审" / "已审"
    QString editRight;           // the right command of the writing commands; empty: none
    bool hideInView = false;     // view mode hides the writing commands rather than disabling them
    bool hasReceiptType = false; // "收款类型：" and "预存款"
    QString settingsName;        // the grid's column settings ("字段设置")
};

class SettlementScreen : public DocumentFrame {
    Q_OBJECT
public:
    SettlementScreen(const SettlementSetup& setup, QWidget* parent = nullptr);

    void startNew();
    void openDocument(int id);
    void setViewMode(bool view);
    bool viewMode() const { return viewMode_; }
    // A new document for this party with one line of `amount` on the first
    // account (a document's open amount; nothing proposed when 0 or less).
    void proposeFor(int partyId, double amount);

    void deleteRow();
    void pickParty();
    void partyEntered();

    int documentId() const { return id_; }
    int partyId() const { return partyId_; }
    bool isModified() const override { return modified_; }
    TGrid* grid() const override { return grid_; }
    DataSet& lines() { return lines_; }
    QLineEdit* partyEdit() const { return partyEdit_; }
    QLineEdit* numberEdit() const { return number_; }
    QDateEdit* dateEdit() const { return date_; }
    QLineEdit* remarkEdit() const { return remark_; }
    QLineEdit* discountEdit() const { return discount_; }
    QComboBox* receiptTypeBox() const { return receiptType_; }
    QCheckBox* advanceBox() const { return advance_; }
    QLabel* balanceLabel() const { return balance_; }
    QLabel* stateLabel() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The document frame's hooks.
    int storedId() const override { return id_; }
    bool mayStore() override { return !viewMode_ && mayWrite(); }
    int store(bool post) override;
    void showSaved(int id) override;
    void unpostStored(int id) override;
    void turnTo(int id) override;
    DocumentPrint storedPrint(int id) override;
    QString printTemplateName() const override;
    bool asksBeforeClosing() const override { return modified_ && !viewMode_; }

private:
    void buildHeader(QVBoxLayout* layout);
    void buildGrid(QVBoxLayout* layout);
    void buildCommands(QHBoxLayout* row);
    void showDraft(const SettlementDraft& d, bool posted);
    SettlementDraft takeDraft();
    void setParty(int partyId);
    void refreshBalance();
    void accountTyped(int row);
    void appendLineAndEdit();
    bool mayWrite();

    SettlementSetup setup_;
    DataSet lines_;
    DataSet accounts_;
    TGrid* grid_ = nullptr;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* partyEdit_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLineEdit* maker_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QComboBox* receiptType_ = nullptr;
    QCheckBox* advance_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* state_ = nullptr;
    QList<QWidget*> headerChain_;
    int id_ = 0;
    int partyId_ = 0;
    QString partyName_;
    bool posted_ = false;
    bool viewMode_ = false;
    bool modified_ = false;
    bool showing_ = false;
};

} // namespace cs

class Tfrm_skd : public cs::SettlementScreen {
    Q_OBJECT
public:
    explicit Tfrm_skd(QWidget* parent = nullptr);
};

class Tfrm_fkd : public cs::SettlementScreen {
    Q_OBJECT
public:
    explicit Tfrm_fkd(QWidget* parent = nullptr);
};
