// Screens: DistributionTableBox.
#pragma once
// The distribution table window: a list's rows regrouped into a cross table
// (see frame/Distribution.h), shown in a grid that can go to Excel.
#include "core/db/DataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGrid;

// The window itself, so a test can look inside and press its buttons.
class DistributionTableBox : public QDialog {
    Q_OBJECT
public:
    // The cross table is built from `rows` at once; the box keeps its own copy.
    DistributionTableBox(const QString& title, const cs::DataSet& rows, const QString& columnCodeField, const QString& valueField,
                         const QString& rowNameField, const QString& rowCodeField, const QString& columnNameField,
                         QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    TGrid* grid() const { return grid_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* closeButton() const { return close_; }

private:
    cs::DataSet table_;
    QLabel* heading_;
    TGrid* grid_;
    QPushButton* export_;
    QPushButton* close_;
};

// Shows the distribution of `rows` under the heading `title` until closed.
void ShowDistributionTable(const QString& title, const cs::DataSet& rows, const QString& columnCodeField, const QString& valueField,
                           const QString& rowNameField, const QString& rowCodeField, const QString& columnNameField);
