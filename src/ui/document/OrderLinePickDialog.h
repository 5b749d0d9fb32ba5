#pragma once
// "选择订单": open lines of approved, uncompleted orders to take onto a
// stock document. The parties with open lines are listed beside the lines
// when the document has no party yet; choosing one lists its lines. Lines
// are ticked in "选", "全选" ticks every line, "反选" inverts the ticks and
// "选中" closes with the ticked lines.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

namespace cs {

class OrderLinePickDialog : public QDialog {
    Q_OBJECT
public:
    // orderType 1 sales, 2 purchase; partyId 0 lists every party's lines.
    OrderLinePickDialog(int orderType, int partyId, QWidget* parent = nullptr);

    void tickAll();
    void invertTicks();
    // The rows of lines() ticked, in list order.
    QVector<int> tickedRows() const;
    const DataSet& lines() const { return lines_; }
    // Lists the lines of one party (0: all).
    void showParty(int partyId);

    TGrid* partyGrid() const { return parties_; }
    TGrid* lineGrid() const { return grid_; }
    QPushButton* chooseButton() const { return choose_; }

private:
    int orderType_;
    DataSet partyRows_;
    DataSet lines_;
    TGrid* parties_ = nullptr;
    TGrid* grid_ = nullptr;
    QPushButton* choose_ = nullptr;
};

// Shows the dialog; the ticked lines when it closes with "选中" (none
// ticked counts as cancelled), else an empty result.
struct PickedOrderLines {
    DataSet lines;
    QVector<int> rows;
};
PickedOrderLines PickOrderLines(int orderType, int partyId, QWidget* parent = nullptr);

} // namespace cs
