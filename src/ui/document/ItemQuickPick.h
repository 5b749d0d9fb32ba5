#pragma once
// The small pick grid a document screen shows under the line being typed
// when an item number or mnemonic was entered: the matching items with
// "物料代号", "物料名称", "型号", "规格", "计量单位". Enter or a double click
// takes the current item, Escape closes it.
#include "core/db/DataSet.h"

#include <QFrame>

class TGrid;

namespace cs {

class ItemQuickPick : public QFrame {
    Q_OBJECT
public:
    explicit ItemQuickPick(QWidget* parent);

    // Shows the items (fields of QuickPickItems) just below `anchor` (a
    // rectangle in the parent's coordinates), or above it when
    // `above`; takes the focus.
    void showItems(DataSet items, const QRect& anchor, bool above);
    TGrid* grid() const { return grid_; }
    int currentItemId() const;

Q_SIGNALS:
    // The user took an item; `byDoubleClick` for a double click.
    void picked(int itemId, bool byDoubleClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(bool byDoubleClick);

    DataSet items_;
    TGrid* grid_;
};

} // namespace cs
