/*
 * Builds a modal chooser from a RestrictionGridSetup. The constructor reads the rows into its own
 * DataSet and binds a TGrid to them. choices() turns the ticked or the selected rows into entries
 * through setup.choice. pick wraps construction in runCommand, so a failing read shows its error
 * and returns nothing instead of a dialog.
 */
#include "ui/widgets/RestrictionGridPicker.h"

#include "core/frame/Messages.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

RestrictionGridPicker::RestrictionGridPicker(const RestrictionGridSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup)
{
    setWindowTitle(setup_.title);
    // The rows are read before any child widget is created, so a throwing read aborts construction
    // early.
    rows_ = setup_.read();
    grid_ = new TGrid(this);
    grid_->setColumns(setup_.columns);
    grid_->setDataSet(&rows_);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    // With neither button auto-default, the dialog's default-button handling does not take Enter
    // in the grid as OK.
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (!setup_.tickField.isEmpty())
        connect(grid_->view(), &QTableView::doubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(setup_.size);
}

QVector<RestrictionChoice> RestrictionGridPicker::choices() const
{
    QVector<RestrictionChoice> out;
    if (setup_.tickField.isEmpty()) {
        // IDs come back in the order the rows were selected; an ID no longer found in rows_ is
        // skipped.
        for (const QString& id : grid_->SelectedRowValues(QStringLiteral("ID")))
            if (const int r = rows_.locate(QStringLiteral("ID"), id.toInt()); r >= 0)
                out << setup_.choice(rows_, r);
        return out;
    }
    for (int r = 0; r < rows_.recordCount(); ++r)
        if (rows_.value(r, setup_.tickField).toInt() != 0)
            out << setup_.choice(rows_, r);
    // When there is a tick column but nothing is ticked, the current row is taken, so OK on a
    // highlighted row still returns it.
    if (out.isEmpty() && rows_.current() >= 0)
        out << setup_.choice(rows_, rows_.current());
    return out;
}

QVector<RestrictionChoice> RestrictionGridPicker::pick(const RestrictionGridSetup& setup, QWidget* parent)
{
    std::unique_ptr<RestrictionGridPicker> dialog;
    if (!cs::runCommand([&] { dialog = std::make_unique<RestrictionGridPicker>(setup, parent); }))
        return {};
    return dialog->exec() == QDialog::Accepted ? dialog->choices() : QVector<RestrictionChoice>{};
}
