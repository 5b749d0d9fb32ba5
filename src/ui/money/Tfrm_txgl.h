#pragma once
// "提现或转账": a transfer between two accounts (withdrawal, deposit or a move
// between banks). Saving or saving and posting closes the screen with OK; in
// view mode both save commands are disabled.
#include "core/db/DataSet.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class Tfrm_txgl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_txgl(QWidget* parent = nullptr);

    void startNew();
    void openDocument(int id);
    void setViewMode(bool view);
    bool save(bool post);

    int documentId() const { return id_; }
    QLineEdit* numberEdit() const { return number_; }
    QDateEdit* dateEdit() const { return date_; }
    QComboBox* fromBox() const { return from_; }
    QComboBox* toBox() const { return to_; }
    QLineEdit* amountEdit() const { return amount_; }
    QLineEdit* remarkEdit() const { return remark_; }
    QPushButton* button(const QString& text) const;

private:
    int id_ = 0;
    cs::DataSet accounts_;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLineEdit* maker_ = nullptr;
};
