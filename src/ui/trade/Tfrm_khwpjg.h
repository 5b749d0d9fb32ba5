#pragma once
// "客户物品价格": the editor of one price record. For a customer the rate is
// a mark-up in percent ("单价：", "浮动率：", with "浮动含税单价：" computed);
// for a supplier a discount factor ("折前单价：", "折扣率：", "含税单价：",
// "税率：", "不含税单价："). "..." picks an item of the party's region; an
// item typed without a pick is found or created on save. "保存" saves the
// record as one command and closes the editor with OK.
#include "core/trade/PriceCommands.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrm_khwpjg : public QDialog {
    Q_OBJECT
public:
    // recordId 0: a new record of the party dated today.
    Tfrm_khwpjg(cs::PriceSide side, int partyId, int recordId, QWidget* parent = nullptr);

    void pickItem();          // "..."
    void setItem(int itemId); // fills the item fields as a pick does
    void save();              // "保存"
    // Leaving the price fields.
    void basePriceLeft();
    void rateLeft();
    void taxRateLeft();

    int savedId() const { return savedId_; }
    QLineEdit* field(const QString& label) const;
    QLabel* partyLabel() const { return party_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    QDateEdit* dateEdit() const { return date_; }
    QPushButton* saveButton() const { return save_; }

private:
    void buildFields();
    void showRecord();
    double number(QLineEdit* edit) const;
    void showNumber(QLineEdit* edit, double value);
    void showPrices();

    cs::PriceSide side_;
    cs::PriceRecordEdit edit_;
    QString partyName_;
    QString priceMask_;
    int savedId_ = 0;
    QLabel* party_ = nullptr;
    QLineEdit *number_ = nullptr, *name_ = nullptr, *model_ = nullptr, *size_ = nullptr, *unit_ = nullptr;
    QLineEdit *base_ = nullptr, *rate_ = nullptr, *price_ = nullptr, *exTax_ = nullptr, *tax_ = nullptr;
    QLineEdit *partNo_ = nullptr, *remark_ = nullptr;
    QDateEdit* date_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* save_ = nullptr;
};
