#pragma once
// "出入类型": the in/out types of other receipts and issues, with the card
// "出入类型登记" for adding and editing, and deleting.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

class Tfrm_crlx : public QDialog {
    Q_OBJECT
public:
    // Reads the list from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_crlx(QWidget* parent = nullptr);

    // What the menu calls.
    static void open(QWidget* parent);

    void addType();
    void editType();
    void deleteType();

    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

private:
    void load();
    bool select(int id);
    int currentId() const;
    void edit(int id);

    // The table's rows plus the column "djlb_text": 入库 or 出库 for djlb.
    cs::DataSet types_;
    TGrid* grid_ = nullptr;
};
