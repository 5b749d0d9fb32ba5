#pragma once
// "用户权限": the rights of one operator, grouped by module. Each tick is
// written at once; the operator gets the changes at his next login.
#include "core/db/DataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGrid;

class Tfrm_yhqx : public QDialog {
    Q_OBJECT
public:
    // Adds the rights the operator lacks (not granted) and reads them from
    // Tdm::current(); a failure throws cs::Error.
    Tfrm_yhqx(int operatorId, QWidget* parent = nullptr);

    static void open(QWidget* parent, int operatorId);

    // 全选: grants every right and shows them again.
    void grantAll();
    // 重新设置: removes every right of the operator and closes.
    void reset();

    // What the 模块 column shows in a row: the module on the first row of a
    // run of equal modules, blank below it.
    QString moduleText(int row) const;

    TGrid* grid() const { return grid_; }
    QLabel* codeLabel() const { return code_; }
    QLabel* nameLabel() const { return name_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* grantAllButton() const { return grantAll_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* closeButton() const { return close_; }

private:
    void load();
    void writeRight(int row, const QString& field);

    int operatorId_;
    cs::DataSet rights_;
    TGrid* grid_ = nullptr;
    QLabel* code_ = nullptr;
    QLabel* name_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* grantAll_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
};
