#pragma once
// "订单查找": finds sales and purchase orders and runs approval, its
// withdrawal, forced completion and its cancelling, deletion and opening on
// the current order.
#include "core/db/DataSet.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TGrid;

class Tfrm_ddcx : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_ddcx(QWidget* parent = nullptr);

    void find();             // "查找"
    void edit();             // "编辑.&E", double click
    void deleteOrder();      // "删除"
    void cancelCompletion(); // "取消完成"
    void forceComplete();    // "强制完成" (hidden)
    void approve();          // "审核"
    void unapprove();        // "反审"

    TGrid* grid() const { return grid_; }
    const cs::DataSet& orders() const { return orders_; }
    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    QLineEdit* partyEdit() const { return party_; }
    QComboBox* kindBox() const { return kind_; }
    QComboBox* stateBox() const { return state_; }
    QPushButton* button(const QString& caption) const;

private:
    // The current order's ID once the list has one and the operator may
    // change orders of its kind; 0 otherwise (the refusal shown).
    int currentOrder();
    // Runs `command` on the current order, tells `done` and finds again on it.
    void onCurrent(const std::function<void(int id)>& command, const QString& done);

    cs::DataSet orders_;
    TGrid* grid_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLineEdit* party_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* state_ = nullptr;
    QWidget* buttons_ = nullptr;
};
