// Screens: Tfrm_zkinfo, Tfrm_zkdj, Tfrm_zkye, Tfrm_zkyemx, Tfrm_yhcs.
#pragma once
// The account screens: the list "银行资料" (Tfrm_zkinfo) with its card
// (Tfrm_zkdj), the balances "账户余额" (Tfrm_zkye), the detail "账户明细"
// (Tfrm_zkyemx) with its running balance, and the opening balances
// "银行初始化" (Tfrm_yhcs). Each reads from Tdm::current(); a failing read in
// a constructor throws cs::Error.
#include "core/db/DataSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrid;

class Tfrm_zkinfo : public QDialog {
    Q_OBJECT
public:
    // `mayChange` false (view-only access) disables 新增, 编辑 and 删除.
    explicit Tfrm_zkinfo(bool mayChange, QWidget* parent = nullptr);
    void addAccount();
    void editAccount();
    void deleteAccount();
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

private:
    void load();
    void edit(int id);
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
};

class Tfrm_zkdj : public QDialog {
    Q_OBJECT
public:
    // id 0: a new account.
    explicit Tfrm_zkdj(int id, QWidget* parent = nullptr);
    void save();
    int savedId() const { return savedId_; }
    QLineEdit* nameEdit() const { return name_; }

private:
    int id_;
    int savedId_ = 0;
    QLineEdit* name_ = nullptr;
};

class Tfrm_zkye : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_zkye(QWidget* parent = nullptr);
    // "明细账": the detail of the current account.
    void showDetail();
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;
    void done(int result) override;

private:
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    bool closed_ = false;
};

class Tfrm_zkyemx : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_zkyemx(int accountId, QWidget* parent = nullptr);
    // "调阅单据": the current row's source document in view mode; opening
    // rows open nothing.
    void openSource();
    TGrid* grid() const { return grid_; }
    cs::DataSet& rows() { return rows_; }
    QPushButton* button(const QString& text) const;

private:
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
};

class Tfrm_yhcs : public QDialog {
    Q_OBJECT
public:
    // `mayChange` false (view-only access): "保存" answers "无此权限".
    explicit Tfrm_yhcs(bool mayChange, QWidget* parent = nullptr);
    void save();
    TGrid* grid() const { return grid_; }
    cs::DataSet& rows() { return rows_; }

private:
    void load();
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    bool mayChange_;
};
