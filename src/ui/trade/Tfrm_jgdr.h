#pragma once
// The price import of the customer price list: "导入日期：", "含税否" for
// customers the import creates, "选择" reads a workbook and lists its sheet
// names to tick ("全选" ticks all, "全反" inverts), "导入" imports the rows
// of every ticked sheet. Every row is checked before
// anything is written: bad rows are listed together by row number and
// nothing is imported; otherwise all rows are written as one command behind
// a progress window that can stop it (then nothing is written either).
#include "core/io/SheetReader.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;

class Tfrm_jgdr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_jgdr(QWidget* parent = nullptr);

    bool chooseFile();  // "选择": true when a sheet was read
    void tickAll();     // "全选"
    void invertTicks(); // "全反"
    // "导入": true when the rows were written.
    bool runImport();

    // Records written by this dialog so far.
    int savedRows() const { return saved_; }
    QListWidget* customerList() const { return customers_; }
    QDateEdit* dateEdit() const { return date_; }
    QCheckBox* taxBox() const { return tax_; }
    QPushButton* button(const QString& text) const;

private:
    QStringList tickedSheets() const;

    QList<cs::NamedSheet> sheets_;
    int saved_ = 0;
    QDateEdit* date_ = nullptr;
    QCheckBox* tax_ = nullptr;
    QListWidget* customers_ = nullptr;
};
