/*
 * Builds the item card dialog and moves a cs::ItemCard through it. The constructor creates the
 * fields, fills the combos from value lists and warehouses, lays them out on two tabs and ends
 * with fill(card). card() reads the widgets back over a copy of the loaded card, so fields without
 * a widget keep their loaded values, and save() hands that copy to cs::SaveItem after the command
 * right check. ShowItemCard wraps the whole round: read the card, run the dialog modally and
 * report whether any save happened. The supplier is held as an ID in supplierId_; the supplier
 * edit only shows its name.
 */
#include "ui/inventory/Tfrm_wpzl.h"

#include "core/db/DataSet.h"
#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/system/CommandRights.h"
#include "ui/inventory/ShowItemCard.h"
#include "ui/parties/RegisterParty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");
// Defaults for the attribute and type combos. fill shows them when the card's values are empty,
// and a copy-new record is reset to them.
const QString kBoughtIn = QStringLiteral("外购件");
const QString kProduct = QStringLiteral("成品");

// An editable combo offering the values of a value list of JC_QTLX.
QComboBox* valueListBox(const QString& list, int maxLength, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps typed text out of the list. The edit text itself is what card() reads through
    // currentText().
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(maxLength);
    box->addItems(cs::ValueListValues(Tdm::current(), list));
    return box;
}

// Four decimals and a range of ±1e12, set before any setValue. QDoubleSpinBox clamps to its range,
// so negative or large stored amounts would be cut without it. With no buttons the box acts as a
// plain number field.
QDoubleSpinBox* amountBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(4);
    box->setRange(-1e12, 1e12);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

void setComboText(QComboBox* box, const QString& text)
{
    // Editable combos take the text as it is, even when it is not in the list. Fixed combos select
    // the matching entry, or the first one when there is no match: an unknown attribute shows 外购件
    // and is saved as 外购件.
    const int at = box->findText(text);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(at >= 0 ? at : 0);
}

} // namespace

Tfrm_wpzl::Tfrm_wpzl(const cs::ItemCard& card, QWidget* parent) : QDialog(parent), loaded_(card)
{
    setWindowTitle(QStringLiteral("物品资料"));

    number_ = new QLineEdit(this);
    number_->setMaxLength(20);
    name_ = new QLineEdit(this);
    name_->setMaxLength(40);
    model_ = new QLineEdit(this);
    model_->setMaxLength(30);
    size_ = valueListBox(QStringLiteral("规格"), 30, this);
    unit_ = valueListBox(QStringLiteral("计量单位"), 10, this);
    description_ = new QLineEdit(this);
    description_->setMaxLength(200);
    supplier_ = new QLineEdit(this);
    supplier_->setReadOnly(true);
    supplierButton_ = new QPushButton(QStringLiteral("..."), this);
    supplierButton_->setAutoDefault(false);
    region_ = valueListBox(QStringLiteral("区域"), 50, this);
    buyer_ = valueListBox(QStringLiteral("采购员"), 50, this);
    category_ = valueListBox(QStringLiteral("物料类别"), 30, this);
    attribute_ = new QComboBox(this);
    attribute_->addItems({kBoughtIn, QStringLiteral("自制件")});
    type_ = new QComboBox(this);
    type_->addItems({kProduct, QStringLiteral("半成品"), QStringLiteral("主要材料"), QStringLiteral("辅助材料"), QStringLiteral("包装物"),
                     QStringLiteral("消耗品")});
    location_ = new QLineEdit(this);
    location_->setMaxLength(40);
    mnemonic_ = new QLineEdit(this);
    mnemonic_->setReadOnly(true);
    mnemonic_->setFocusPolicy(Qt::NoFocus);
    warehouse_ = new QComboBox(this);
    // Index 0 is a blank entry with data 0, so a card with no warehouse, or an unknown one, shows
    // blank and card() reads back 0.
    warehouse_->addItem(QString(), 0);
    {
        // Column 0 holds the ID, stored as item data, and column 1 the name that is shown.
        const cs::DataSet warehouses = cs::WarehouseNames(Tdm::current());
        for (int r = 0; r < warehouses.recordCount(); ++r)
            warehouse_->addItem(warehouses.value(r, 1).toString(), warehouses.value(r, 0).toInt());
    }
    safetyStock_ = amountBox(this);
    salePrice_ = amountBox(this);
    purchasePrice_ = amountBox(this);
    lowerLimit_ = amountBox(this);
    upperLimit_ = amountBox(this);
    stopped_ = new QCheckBox(QStringLiteral("是否停用"), this);
    notes_ = new QPlainTextEdit(this);
    copyNew_ = new QCheckBox(QStringLiteral("复制新增"), this);
    // Copy-new applies only to new items. save() also checks loaded_.id, so for a stored item the
    // hidden box has no effect.
    copyNew_->setVisible(card.id == 0);
    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    // Without auto-default, pressing Enter in a field does not fire 保存 or 退出 through the dialog's
    // default button, which leaves Enter to the EnterChain.
    for (QPushButton* b : {save_, quit})
        b->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_wpzl::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(supplierButton_, &QPushButton::clicked, this, &Tfrm_wpzl::pickSupplier);
    // The mnemonic follows the name as saving will compute it.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { mnemonic_->setText(TJC_WPINFO::Mnemonic(Tdm::current(), text.trimmed())); });

    auto* basics = new QWidget;
    auto* form = new QGridLayout(basics);
    int row = 0;
    // Puts one or two label/widget pairs on the current grid row and then advances the row. A null
    // b leaves columns 2 and 3 empty, as for 采购价.
    const auto addPair = [&](const QString& left, QWidget* a, const QString& right, QWidget* b) {
        form->addWidget(new QLabel(left, basics), row, 0);
        form->addWidget(a, row, 1);
        if (b) {
            form->addWidget(new QLabel(right, basics), row, 2);
            form->addWidget(b, row, 3);
        }
        ++row;
    };
    auto* supplierRow = new QWidget(basics);
    auto* supplierLayout = new QHBoxLayout(supplierRow);
    supplierLayout->setContentsMargins(0, 0, 0, 0);
    supplierLayout->addWidget(supplier_, 1);
    supplierLayout->addWidget(supplierButton_);
    addPair(QStringLiteral("物品编号："), number_, QStringLiteral("物品名称："), name_);
    addPair(QStringLiteral("型    号："), model_, QStringLiteral("规    格："), size_);
    addPair(QStringLiteral("计量单位："), unit_, QStringLiteral("助 记 码："), mnemonic_);
    form->addWidget(new QLabel(QStringLiteral("产品描述："), basics), row, 0);
    // The description spans columns 1 to 3 of its own row, so the row is advanced here by hand
    // instead of through addPair.
    form->addWidget(description_, row++, 1, 1, 3);
    addPair(QStringLiteral("默认供货商："), supplierRow, QStringLiteral("区    域："), region_);
    addPair(QStringLiteral("采 购 员："), buyer_, QStringLiteral("物料类别："), category_);
    addPair(QStringLiteral("物品属性："), attribute_, QStringLiteral("物品类型："), type_);
    addPair(QStringLiteral("默认仓库："), warehouse_, QStringLiteral("货 位 号："), location_);
    addPair(QStringLiteral("安全库存："), safetyStock_, QStringLiteral("售    价："), salePrice_);
    addPair(QStringLiteral("采 购 价："), purchasePrice_, QString(), nullptr);
    addPair(QStringLiteral("下    限："), lowerLimit_, QStringLiteral("上    限："), upperLimit_);
    form->addWidget(stopped_, row++, 1);
    // Stretch on the row after the last one keeps the fields at the top of the tab.
    form->setRowStretch(row, 1);

    pages_ = new QTabWidget(this);
    pages_->addTab(basics, QStringLiteral("基本资料"));
    pages_->addTab(notes_, QStringLiteral("备注"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyNew_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    // Enter walks these widgets in this order. The supplier edit, its button, the mnemonic, the
    // notes and copy-new are not in the chain.
    chain_ = new EnterChain(this, {number_,    name_,          model_,      size_,       unit_,      description_, region_,
                                   buyer_,     category_,      attribute_,  type_,       warehouse_, location_,    safetyStock_,
                                   salePrice_, purchasePrice_, lowerLimit_, upperLimit_, stopped_,   save_});
    // fill runs last, once every widget exists and the name signal is connected, so the mnemonic
    // is computed from the loaded name.
    fill(card);
}

void Tfrm_wpzl::fill(const cs::ItemCard& card)
{
    // Used by the constructor and by save() for a copy-new record. It ends by putting focus back
    // on the number field.
    number_->setText(card.number);
    name_->setText(card.name);
    model_->setText(card.model);
    setComboText(size_, card.specText);
    setComboText(unit_, card.unit);
    description_->setText(card.description);
    showSupplier(card.supplierId);
    setComboText(region_, card.region);
    setComboText(buyer_, card.buyer);
    setComboText(category_, card.category);
    setComboText(attribute_, card.attribute.isEmpty() ? kBoughtIn : card.attribute);
    setComboText(type_, card.type.isEmpty() ? kProduct : card.type);
    location_->setText(card.location);
    // The warehouse is chosen by the ID held in item data. An ID that is not in the list selects
    // the blank entry, index 0.
    const int warehouse = warehouse_->findData(card.warehouseId);
    warehouse_->setCurrentIndex(warehouse >= 0 ? warehouse : 0);
    safetyStock_->setValue(card.safetyStock);
    salePrice_->setValue(card.salePrice);
    purchasePrice_->setValue(card.purchasePrice);
    lowerLimit_->setValue(card.lowerLimit);
    upperLimit_->setValue(card.upperLimit);
    stopped_->setChecked(card.stopped);
    notes_->setPlainText(card.notes);
    number_->setFocus();
}

void Tfrm_wpzl::showSupplier(int partyId)
{
    // The ID is recorded before the lookup, so card() keeps it even when no name can be shown. IDs
    // of 0 or less leave the field blank.
    supplierId_ = partyId;
    supplier_->clear();
    supplier_->setToolTip(QString());
    if (partyId <= 0)
        return;
    cs::PartyInfo party;
    cs::runCommand([&] { party = cs::PartyInfoOf(Tdm::current(), partyId); });
    // The name and tooltip are set only when the lookup inside runCommand yields a party with a
    // positive ID.
    if (party.id > 0) {
        supplier_->setText(party.name);
        supplier_->setToolTip(QStringLiteral("%1  %2").arg(party.number, party.contact));
    }
}

void Tfrm_wpzl::pickSupplier()
{
    // The supplier list is called with "G". A result of 0 or less keeps the current supplier.
    if (const int party = RegisterParty(QStringLiteral("G"), this); party > 0)
        showSupplier(party);
}

cs::ItemCard Tfrm_wpzl::card() const
{
    // Starting from loaded_ carries the id and every field without a widget through unchanged.
    // Most texts are trimmed. Name, description, attribute, type and notes are taken exactly as
    // typed.
    cs::ItemCard c = loaded_;
    c.number = number_->text().trimmed();
    c.name = name_->text();
    c.model = model_->text().trimmed();
    c.specText = size_->currentText().trimmed();
    c.unit = unit_->currentText().trimmed();
    c.description = description_->text();
    c.supplierId = supplierId_;
    c.region = region_->currentText().trimmed();
    c.buyer = buyer_->currentText().trimmed();
    c.category = category_->currentText().trimmed();
    c.attribute = attribute_->currentText();
    c.type = type_->currentText();
    c.location = location_->text().trimmed();
    c.warehouseId = warehouse_->currentData().toInt();
    c.safetyStock = safetyStock_->value();
    c.salePrice = salePrice_->value();
    c.purchasePrice = purchasePrice_->value();
    c.lowerLimit = lowerLimit_->value();
    c.upperLimit = upperLimit_->value();
    c.stopped = stopped_->isChecked();
    c.notes = notes_->toPlainText();
    return c;
}

bool Tfrm_wpzl::save()
{
    const cs::ItemCard values = card();
    int id = 0;
    // The right check and SaveItem run in one runCommand. A refused right therefore saves nothing,
    // and any failure returns false with the dialog still open.
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(QStringLiteral("物品资料.保存"));
            id = cs::SaveItem(Tdm::current(), values);
        }))
        return false;
    // savedId_ is set before the copy-new branch, so saved() stays true even if the dialog is then
    // left through 退出.
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功"), kCaption);
    // Copy-new leaves the saved values on screen with id 0 and the default attribute and type.
    // loaded_ still has id 0, so the next 保存 creates another item and the dialog stays open each
    // time the box is ticked.
    if (loaded_.id == 0 && copyNew_->isChecked()) {
        cs::ItemCard next = values;
        next.id = 0;
        next.attribute = kBoughtIn;
        next.type = kProduct;
        fill(next);
    } else {
        accept();
    }
    return true;
}

bool ShowItemCard(int itemId, bool editable, QWidget* parent)
{
    std::unique_ptr<Tfrm_wpzl> card;
    // Reading the item and building the dialog share one runCommand, so a failed read returns
    // false before anything is shown.
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_wpzl>(cs::ReadItemCard(Tdm::current(), itemId), parent); }))
        return false;
    // A read-only card only disables 保存. The result reports any save, including every save in a
    // copy-new series.
    card->saveButton()->setEnabled(editable);
    card->exec();
    return card->saved();
}
