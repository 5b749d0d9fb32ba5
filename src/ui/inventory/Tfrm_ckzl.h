#pragma once
// "仓库资料": the list of warehouses, with the card "仓库资料登记" for adding
// and editing, and deleting. Used as a picker it also offers "选择" (or a
// double click), which closes the list on the current warehouse.
#include "core/db/DataSet.h"

#include <QDialog>
#include <optional>

class QPushButton;
class TGrid;

struct WarehouseChoice {
    int id = 0;
    QString number; // CK_NO
    QString name;   // CK_MC
};

class Tfrm_ckzl : public QDialog {
    Q_OBJECT
public:
    enum class Use {
        List,           // the master list of the menu
        Picker,         // every warehouse, with 选择
        DocumentPicker, // only the warehouses the current operator may use on documents
    };

    // Reads the list from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_ckzl(Use use = Use::List, QWidget* parent = nullptr);

    // What the menu calls once its right check has passed.
    static void open(QWidget* parent);
    // Shows the list as a picker; nothing when it is closed without a choice.
    static std::optional<WarehouseChoice> pick(QWidget* parent, bool forDocuments);

    // The commands of the buttons.
    void addWarehouse();
    void editWarehouse();
    void deleteWarehouse();
    void choose();

    std::optional<WarehouseChoice> chosen() const { return chosen_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

private:
    void load();
    // Makes the row with this ID current; false when the list has none.
    bool select(int id);
    int currentId() const;
    // Opens the card on a warehouse (0: a new one); after a save the list
    // shows the saved row.
    void edit(int id);

    Use use_;
    cs::DataSet warehouses_;
    TGrid* grid_ = nullptr;
    std::optional<WarehouseChoice> chosen_;
};
