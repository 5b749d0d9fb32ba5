// Screens: DistributionTableBox.
#include "ui/widgets/DistributionTable.h"

#include "core/reports/Distribution.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// table_ is built in the initializer list, before any widget, so the grid columns can be read from
// table_.fields().
DistributionTableBox::DistributionTableBox(const QString& title, const cs::DataSet& rows, const QString& columnCodeField,
                                           const QString& valueField, const QString& rowNameField, const QString& rowCodeField,
                                           const QString& columnNameField, QWidget* parent)
    : QDialog(parent), table_(cs::BuildDistribution(rows, columnCodeField, valueField, rowNameField, rowCodeField, columnNameField))
{
    setWindowTitle(QStringLiteral("分布表"));

    heading_ = new QLabel(title, this);
    heading_->setAlignment(Qt::AlignCenter);
    QFont f = heading_->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading_->setFont(f);

    grid_ = new TGrid(this);
    QVector<GridColumn> columns;
    // There is one grid column per field of the cross table, titled with the field name. The other
    // settings keep their GridColumn defaults, so every column is read-only.
    for (const QString& field : table_.fields())
        columns << GridColumn{.field = field, .title = field};
    grid_->setColumns(columns);
    // The grid points at the dialog's own table_, which lives exactly as long as the dialog.
    grid_->setDataSet(&table_);
    // Sized to the contents; TGrid::columns() then hands these widths to the export.
    grid_->view()->resizeColumnsToContents();

    export_ = new QPushButton(QStringLiteral("导出EXCEL"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    // Export goes through ExportGridToExcel, which reads the grid's columns, so the contents-sized
    // widths reach the file.
    connect(export_, &QPushButton::clicked, this, [this] { ExportGridToExcel(grid_); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(720, 480);
}

void ShowDistributionTable(const QString& title, const cs::DataSet& rows, const QString& columnCodeField, const QString& valueField,
                           const QString& rowNameField, const QString& rowCodeField, const QString& columnNameField)
{
    // The box is modal: exec blocks until it closes, and the box with its table is destroyed on
    // return.
    DistributionTableBox box(title, rows, columnCodeField, valueField, rowNameField, rowCodeField, columnNameField);
    box.exec();
}
