/*
 * A find dialog over a grid. The field box shows the captions of the table's searchable fields
 * read from the database and keeps each column name as item data. OK either filters the grid's
 * DataSet on that field or moves its current row to the first match. run builds the dialog, shows
 * it modally and applies it only on OK; applyTo then refreshes the grid.
 */
#include "ui/parties/Tfrm_cz.h"

#include "core/db/DataSet.h"
#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/SystemQueries.h"
#include "ui/widgets/TGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

Tfrm_cz::Tfrm_cz(const QString& table, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("查找"));
    field_ = new QComboBox(this);
    const cs::DataSet fields = cs::SearchableFields(Tdm::current(), table);
    // Column 1 is the caption shown and column 0 is the column name stored as item data, which
    // field() returns.
    for (int r = 0; r < fields.recordCount(); ++r)
        field_->addItem(fields.value(r, 1).toString(), fields.value(r, 0).toString());

    value_ = new QLineEdit(this);
    filter_ = new QRadioButton(QStringLiteral("过滤"), this);
    locate_ = new QRadioButton(QStringLiteral("定位"), this);
    // Filtering is the mode preselected.
    filter_->setChecked(true);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("字段："), field_);
    form->addRow(QStringLiteral("内容："), value_);
    auto* modes = new QHBoxLayout;
    modes->addWidget(filter_);
    modes->addWidget(locate_);
    modes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(modes);
    layout->addLayout(buttons);
    value_->setFocus();
}

QString Tfrm_cz::field() const { return field_->currentData().toString(); }

void Tfrm_cz::applyTo(TGrid* grid) const
{
    cs::DataSet* ds = grid->dataSet();
    // Nothing happens without an open DataSet or a field, as when the table lists no searchable
    // fields.
    if (!ds || !ds->isOpen() || field().isEmpty())
        return;
    const QString value = value_->text().trimmed();
    if (filter_->isChecked()) {
        ds->setFilter(field(), value);
    } else {
        // The first match of the whole list, not the first after the current row.
        const int r = ds->locate(field(), value);
        if (r >= 0)
            ds->setCurrent(r);
    }
    grid->refresh();
}

bool Tfrm_cz::run(TGrid* grid, const QString& table, QWidget* parent)
{
    std::unique_ptr<Tfrm_cz> box;
    // Without a parent, the dialog is parented to the grid. A failing field read returns false
    // without showing anything.
    if (!cs::runCommand([&] { box = std::make_unique<Tfrm_cz>(table, parent ? parent : grid); }))
        return false;
    if (box->exec() != QDialog::Accepted)
        return false;
    box->applyTo(grid);
    return true;
}
