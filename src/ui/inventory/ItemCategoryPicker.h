#pragma once
// The picker of the list restriction's item tab: the top-level categories,
// ticked in a list; an operator under restriction sees the items below the
// categories listed for him.
#include "ui/widgets/RestrictionPickers.h"

#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

class ItemCategoryPicker : public QDialog {
    Q_OBJECT
public:
    // Reads the categories from Tdm::current(); a failing read throws cs::Error.
    explicit ItemCategoryPicker(QWidget* parent = nullptr);

    // The ticked categories (the current one when none is ticked): the item
    // number as code, the name, the 5-character tree code and the ID.
    QVector<RestrictionChoice> choices() const;

    TGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }

    // The picker registered under "物料": the dialog, modally; empty when cancelled.
    static QVector<RestrictionChoice> pick(QWidget* parent);

private:
    cs::DataSet categories_;
    TGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
};
