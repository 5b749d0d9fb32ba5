#pragma once
// The grid a restriction picker chooses from: rows read when it opens, OK and
// cancel. A picker with a tick column returns the ticked rows (the current one
// when none is ticked) and takes a double click as OK; one without returns the
// selected rows, in the order they were selected.
#include "core/db/DataSet.h"
#include "ui/widgets/DataSetModel.h"
#include "ui/widgets/RestrictionPickers.h"

#include <QDialog>
#include <QSize>
#include <functional>

class QPushButton;
class TGrid;

struct RestrictionGridSetup {
    QString title;
    QSize size;
    QVector<GridColumn> columns;
    // The rows to choose from, read when the picker opens; throws cs::Error.
    std::function<cs::DataSet()> read;
    // The entry a row stands for.
    std::function<RestrictionChoice(const cs::DataSet& rows, int row)> choice;
    QString tickField; // empty: choose by selecting rows
};

class RestrictionGridPicker : public QDialog {
    Q_OBJECT
public:
    // Reads the rows; a failing read throws cs::Error.
    explicit RestrictionGridPicker(const RestrictionGridSetup& setup, QWidget* parent = nullptr);

    QVector<RestrictionChoice> choices() const;

    TGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }

    // The picker, modally; empty when cancelled or when the rows cannot be read.
    static QVector<RestrictionChoice> pick(const RestrictionGridSetup& setup, QWidget* parent);

private:
    RestrictionGridSetup setup_;
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
};
