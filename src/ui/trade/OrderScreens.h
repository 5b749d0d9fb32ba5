// Screens: Tfrm_xsdd, Tfrm_cgdd (over OrderScreen).
#pragma once
// The order screens: "销售订单" (Tfrm_xsdd) and "采购订单" (Tfrm_cgdd), on
// the shared document frame. Orders are stored in xs_dd/xs_ddsub through the
// order commands; the grid edits their rows as a draft, so the line
// arithmetic is the documents'. Beyond the frame an order screen approves,
// withdraws approval, completes by force, cancels completion, deletes, and
// turns an approved order into a delivery or receipt of its open lines.
#include "core/frame/DocType.h"
#include "core/trade/OrderCommands.h"
#include "ui/document/DocumentScreen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class OrderScreen : public cs::DocumentScreen {
    Q_OBJECT
public:
    OrderScreen(const cs::DocumentScreenSetup& setup, cs::OrderKind kind, QWidget* parent);

    cs::OrderKind kind() const { return kind_; }
    // The stored order as last loaded (id 0 on a new one).
    const cs::OrderHeader& order() const { return stored_.header; }
    QDateEdit* dueDateEdit() const { return due_; }
    QLabel* stateLabel() const { return state_; }
    QLabel* completedLabel() const { return completed_; }

    // The commands; each shows its own messages.
    void approve();          // "审核"
    void unapprove();        // "反审"
    void forceComplete();    // "强制完成"
    void cancelCompletion(); // "取消完成"
    void deleteOrder();      // "删除"
    void deleteLine();       // "删除行(&D)"
    void generate();         // "生成销售单" / "生成进货单"

protected:
    QVector<int> storedIds() override;
    bool storedExists(int id) override;
    void loadDraft(int id) override;
    int storeDraft(bool post) override;
    cs::DocumentHeader newHeader(const cs::NewDocumentHeader& fresh) override;
    void afterSave(bool post) override;
    void showHeaderFields() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
    bool regionItemsOnly() const override { return kind_ == cs::OrderKind::Sales; }
    // A grid of blank rows holds no lines: refused as an empty one.
    bool checkBeforeSave() override;
    bool hasLines() const;
    void print() override;
    void designPrint() override;

    // The due date field, and the approval popup entries shared by both screens.
    void addDueDate(const QString& caption);
    void addOrderPopup();
    // The state text, its "完成" label and the approver, placed by the screen.
    void makeStateLabels();
    QLabel* approver_ = nullptr;
    QLabel* maker_ = nullptr;

private:
    // Runs `command` on the stored order with the modify right, then tells
    // `done` and shows the order again.
    void onStoredOrder(const std::function<void(int id)>& command, const QString& done);

    cs::OrderKind kind_;
    cs::StoredOrder stored_;
    QDateEdit* due_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* completed_ = nullptr;
    bool showingFields_ = false;
};

class Tfrm_xsdd : public OrderScreen {
    Q_OBJECT
public:
    explicit Tfrm_xsdd(QWidget* parent = nullptr);

    QCheckBox* newAfterSave() const { return newAfterSave_; }
    QComboBox* relatedDeliveries() const { return related_; }
    QLineEdit* customerOrderEdit() const { return customerOrder_; }
    QComboBox* currencyBox() const { return currency_; }
    void appendLatestOrder(); // "获取最近销售订单记录"
    // A quantity typed on a new order: the production quantity of its row.
    void quantityEntered(int row);

protected:
    void buildHeader() override;
    void buildBottom() override;
    void buildCommands() override;
    void showHeaderFields() override;
    void takeHeaderFields() override;
    void afterSave(bool post) override;

private:
    QLineEdit* customerOrder_ = nullptr;
    QComboBox* currency_ = nullptr;
    QComboBox* related_ = nullptr;
    QCheckBox* newAfterSave_ = nullptr;
};

class Tfrm_cgdd : public OrderScreen {
    Q_OBJECT
public:
    explicit Tfrm_cgdd(QWidget* parent = nullptr);

protected:
    void buildHeader() override;
    void buildBottom() override;
    void buildCommands() override;
    void partyChanged() override;
    void afterSave(bool post) override;

private:
    QLabel* partyNumber_ = nullptr;
    QLabel* contact_ = nullptr;
    QLabel* phone_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* fax_ = nullptr;
};
