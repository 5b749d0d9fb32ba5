// Screens: Tfrm_qtrkd, Tfrm_qtckd, Tfrm_pyd, Tfrm_psd (over StockDocumentScreen).
#pragma once
// The stock documents without purchase or sale, on the shared document frame:
// other receipt ("其他入库单"), other issue ("其他出库单"), overflow report
// ("报溢单") and loss report ("报损单").
#include "ui/document/DocumentScreen.h"

class QComboBox;
class QLineEdit;

// What the four share: no region on items, the maker in the bottom panel.
class StockDocumentScreen : public cs::DocumentScreen {
    Q_OBJECT
public:
    using cs::DocumentScreen::DocumentScreen;
    QLineEdit* makerEdit() const { return maker_; }

protected:
    void buildBottom() override;
    void showHeaderFields() override;
    bool regionItemsOnly() const override { return false; }
    // A combo of (text, id) rows with an empty first entry.
    QComboBox* listBox(const cs::DataSet& rows, const QString& textField);
    static void selectId(QComboBox* box, int id);
    // The box's choice into `id`; an id the box does not list stays unless another was chosen.
    static void takeId(QComboBox* box, int& id);

    QLineEdit* maker_ = nullptr;
};

// Other receipts and issues: each line names its warehouse ("仓库名称") and
// shows the item's stock there ("库存数").
class LineWarehouseScreen : public StockDocumentScreen {
    Q_OBJECT
public:
    using StockDocumentScreen::StockDocumentScreen;
    // The warehouses a line may name: all, or those granted to the operator.
    const cs::DataSet& lineWarehouses() const { return lineWarehouses_; }

protected:
    // Called by the screens once the frame is built.
    void wireLineWarehouses();
    void setRowWarehouse(cs::DraftRow& row, int warehouseId);

private:
    void warehouseTyped(int row);
    cs::DataSet lineWarehouses_;
};

class Tfrm_qtrkd : public LineWarehouseScreen {
    Q_OBJECT
public:
    explicit Tfrm_qtrkd(QWidget* parent = nullptr);
    QComboBox* inOutTypeBox() const { return inOutType_; }

protected:
    void buildHeader() override;
    void buildCommands() override;
    void showHeaderFields() override;
    void takeHeaderFields() override;
    cs::DocumentHeader newHeader(const cs::NewDocumentHeader& fresh) override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;

private:
    QComboBox* inOutType_ = nullptr;
    QComboBox* department_ = nullptr;
};

class Tfrm_qtckd : public LineWarehouseScreen {
    Q_OBJECT
public:
    explicit Tfrm_qtckd(QWidget* parent = nullptr);

protected:
    void buildHeader() override;
    void buildCommands() override;
    void showHeaderFields() override;
    void takeHeaderFields() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
    void afterSave(bool post) override;

private:
    QComboBox* department_ = nullptr;
    QComboBox* inOutType_ = nullptr;
    QLineEdit* requisitioner_ = nullptr;
    int lastWarehouse_ = 0; // the warehouse of the row filled last; a new row starts with it
};

// Overflow and loss reports: one warehouse for the document, an optional party.
class LossOverflowScreen : public StockDocumentScreen {
    Q_OBJECT
public:
    LossOverflowScreen(bool overflow, QWidget* parent = nullptr);

protected:
    void buildCommands() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
};

class Tfrm_pyd : public LossOverflowScreen {
    Q_OBJECT
public:
    explicit Tfrm_pyd(QWidget* parent = nullptr);
};

class Tfrm_psd : public LossOverflowScreen {
    Q_OBJECT
public:
    explicit Tfrm_psd(QWidget* parent = nullptr);
};
