// Screens: GridFindDialogBox.
#include "ui/widgets/GridFindDialog.h"

#include "ui/widgets/TGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Filter and "不排序" are preselected, and OK is the default button, so Enter in the text field
// accepts.
GridFindDialogBox::GridFindDialogBox(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("对话框"));

    auto* findBox = new QGroupBox(QStringLiteral("过滤或定位"), this);
    text_ = new QLineEdit(findBox);
    filter_ = new QRadioButton(QStringLiteral("过滤"), findBox);
    locate_ = new QRadioButton(QStringLiteral("定位"), findBox);
    filter_->setChecked(true);
    auto* findLayout = new QVBoxLayout(findBox);
    findLayout->addWidget(text_);
    auto* findModes = new QHBoxLayout;
    findModes->addWidget(filter_);
    findModes->addWidget(locate_);
    findModes->addStretch();
    findLayout->addLayout(findModes);

    auto* sortBox = new QGroupBox(QStringLiteral("排序"), this);
    ascending_ = new QRadioButton(QStringLiteral("升序"), sortBox);
    descending_ = new QRadioButton(QStringLiteral("降序"), sortBox);
    unsorted_ = new QRadioButton(QStringLiteral("不排序"), sortBox);
    unsorted_->setChecked(true);
    auto* sortLayout = new QHBoxLayout(sortBox);
    sortLayout->addWidget(ascending_);
    sortLayout->addWidget(descending_);
    sortLayout->addWidget(unsorted_);
    sortLayout->addStretch();

    ok_ = new QPushButton(QStringLiteral("确定"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("当前字段：") + caption, this));
    layout->addWidget(findBox);
    layout->addWidget(sortBox);
    layout->addLayout(buttons);
    // The focus starts in the text field, ready for typing.
    text_->setFocus();
}

void GridFindDialogBox::applyTo(TGrid* grid, const QString& field) const
{
    // Without an open DataSet nothing happens, sorting included.
    cs::DataSet* ds = grid->dataSet();
    if (!ds || !ds->isOpen())
        return;
    const QString text = text_->text();
    // Whitespace-only text counts as blank: it neither filters nor locates, but a chosen sort
    // still runs.
    const bool blank = text.trimmed().isEmpty();
    // The filter gets the text untrimmed.
    if (filter_->isChecked() && !blank)
        ds->setFilter(field, text); // an unknown field leaves the rows as they are
    // Sorting moves to the first row, so the row to locate is found afterwards;
    // a stable sort keeps the first of equal values first either way.
    if (ascending_->isChecked() || descending_->isChecked())
        grid->sortBy(field, ascending_->isChecked());
    if (locate_->isChecked() && !blank) {
        // Locating starts from the first row; when nothing matches, the current row stays at row
        // 0.
        ds->setCurrent(0);
        const int r = ds->locate(field, text);
        if (r >= 0)
            ds->setCurrent(r);
    }
    // A single refresh follows every change made above.
    grid->refresh();
}

bool GridFindDialog(TGrid* grid, const QString& field, const QString& caption)
{
    // The box lives on the stack, with the grid as parent, and is destroyed on return.
    GridFindDialogBox box(caption, grid);
    // Cancel or closing the box returns false with the grid untouched.
    if (box.exec() != QDialog::Accepted)
        return false;
    box.applyTo(grid, field);
    return true;
}
