#pragma once
// "单位登记": picks a customer ("K") or supplier ("G") for a document. The
// list offers the parties of the kind, and those marked for both lists, that
// are neither categories nor stopped, whose contact, name or mnemonic
// contains the text of "查找：".
#include "core/db/DataSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrid;

class Tfrm_dwdj : public QDialog {
    Q_OBJECT
public:
    // Lists every offered party of the kind; a failing read throws cs::Error.
    explicit Tfrm_dwdj(const QString& kind, QWidget* parent = nullptr);

    // "确定" (also Enter in "查找："): lists again by the text.
    void find();
    // "选择" (also a double click and Enter in the list): true when the dialog closes with OK.
    bool choose();
    // "单位资料": the management screen of the same kind, modally.
    void openManagement();

    // ID of the current row; 0 for an empty list.
    int currentPartyId() const;
    QString kind() const { return kind_; }

    QLineEdit* findEdit() const { return text_; }
    TGrid* grid() const { return grid_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* managementButton() const { return management_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const QString& text);

    QString kind_;
    cs::DataSet parties_;
    QLineEdit* text_ = nullptr;
    TGrid* grid_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* management_ = nullptr;
};
