#pragma once
// "销售开票供选": the party's posted delivery (sales) or receipt (purchase)
// lines not yet fully invoiced, with a tick column. "全选" ticks every line,
// "选中" closes with the ticked lines ("没有选择" when none is ticked),
// "关闭" cancels. Space ticks the current line; Enter chooses.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

namespace cs {

class InvoiceSourceDialog : public QDialog {
    Q_OBJECT
public:
    InvoiceSourceDialog(bool sales, int partyId, QWidget* parent = nullptr);

    void tickAll();
    void choose(); // "选中"
    QVector<int> tickedRows() const;
    const DataSet& lines() const { return lines_; }
    TGrid* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataSet lines_;
    TGrid* grid_ = nullptr;
};

} // namespace cs
