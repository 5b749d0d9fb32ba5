// Screens: ItemTypeBox, SafetyStockBox.
#include "ui/inventory/ItemBulkDialogs.h"

#include "core/frame/Messages.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both buttons lose auto-default, so Enter does not close the dialog. Only 取消 is wired here; each
// dialog connects OK itself.
QHBoxLayout* okCancel(QDialog* dialog, QPushButton** ok)
{
    *ok = new QPushButton(QStringLiteral("确定"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    (*ok)->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

ItemTypeBox::ItemTypeBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("类型更新"));
    auto* group = new QGroupBox(QStringLiteral("物品类型"), this);
    auto* types = new QVBoxLayout(group);
    // The radio buttons are siblings in one group box, so they are mutually exclusive; none is
    // checked at first.
    for (const char* t : {"成品", "半成品", "主要材料", "辅助材料", "包装物", "消耗品"})
        types->addWidget(new QRadioButton(QString::fromUtf8(t), group));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancel(this, &ok_));
    connect(ok_, &QPushButton::clicked, this, &ItemTypeBox::confirm);
}

// Exact caption match; nullptr for a type not in the list.
QRadioButton* ItemTypeBox::typeButton(const QString& type) const
{
    for (QRadioButton* b : findChildren<QRadioButton*>())
        if (b->text() == type)
            return b;
    return nullptr;
}

QString ItemTypeBox::chosenType() const
{
    // The first checked button; empty when none is checked, which confirm rejects.
    for (QRadioButton* b : findChildren<QRadioButton*>())
        if (b->isChecked())
            return b->text();
    return {};
}

void ItemTypeBox::confirm()
{
    // The dialog stays open after the message.
    if (chosenType().isEmpty()) {
        cs::messages().info(QStringLiteral("请选择类型"), QStringLiteral("提示"));
        return;
    }
    accept();
}

SafetyStockBox::SafetyStockBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("安全库存设置"));
    value_ = new QDoubleSpinBox(this);
    value_->setDecimals(4);
    // Accepts zero up to 1e12 with four decimals; the box starts at 0.
    value_->setRange(0, 1e12);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("安全库存："), this));
    row->addWidget(value_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(okCancel(this, &ok_));
    // OK accepts without any check, since every value in the range is allowed.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

double SafetyStockBox::value() const { return value_->value(); }
