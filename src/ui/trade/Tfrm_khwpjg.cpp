/*
 * Edits one customer or supplier price record. The constructor either reads the record or starts a
 * new one for the party, builds the form, then fills it from edit_. edit_ stays as loaded until
 * save, which copies it, lays the fields over the copy and writes that in one command, so
 * cancelling writes nothing. Leaving the base, rate or tax field recomputes the two shown prices
 * through showPrices. A pick or setItem changes only the item fields and edit_.itemId.
 */
#include "ui/trade/Tfrm_khwpjg.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/tdblink.h"
#include "core/trade/PriceArithmetic.h"
#include "ui/inventory/PickItems.h"
#include "ui/widgets/EnterChain.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

bool isCustomer(cs::PriceSide side) { return side == cs::PriceSide::Customer; }

} // namespace

Tfrm_khwpjg::Tfrm_khwpjg(cs::PriceSide side, int partyId, int recordId, QWidget* parent) : QDialog(parent), side_(side)
{
    setWindowTitle(QStringLiteral("客户物品价格"));
    Tdm& dm = Tdm::current();
    // Only a positive id reads a stored record; 0 or less starts a new one for partyId.
    if (recordId > 0) {
        edit_ = cs::ReadPriceRecord(dm, recordId);
    } else {
        edit_.partyId = partyId;
        edit_.date = TWEXTOOL(dm).ServerDate();
        // A new record starts without mark-up for a customer (0 percent) and with a factor of 1
        // for a supplier.
        edit_.rate = isCustomer(side) ? 0 : 1;
    }
    partyName_ = cs::PriceRecordPartyName(dm, edit_.partyId);
    // The mask is used only by the customer's marked-up price in showPrices.
    priceMask_ = tdblink::of(dm).priceMask();
    buildFields();
    showRecord();
}

void Tfrm_khwpjg::buildFields()
{
    const bool customer = isCustomer(side_);
    // Every plain field comes from this helper; pass true for a read-only one.
    const auto line = [this](bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(readOnly);
        return e;
    };
    party_ = new QLabel(this);
    number_ = line(true);
    name_ = line();
    model_ = line();
    size_ = line();
    unit_ = line();
    base_ = line();
    rate_ = line();
    // For a customer the computed price is read-only and the ex-tax price disabled. showPrices
    // overwrites both fields on each recompute, and save stores only base, rate and tax, not these
    // two.
    price_ = line(customer);
    exTax_ = line();
    exTax_->setEnabled(!customer);
    tax_ = line();
    date_ = new QDateEdit(this);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    partNo_ = line();
    remark_ = line();
    notes_ = new QPlainTextEdit(this);

    // autoDefault is off so that Enter in a field does not press this button.
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    pick->setAutoDefault(false);
    pick->setFixedWidth(30);
    connect(pick, &QPushButton::clicked, this, &Tfrm_khwpjg::pickItem);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number_, 1);
    numberRow->addWidget(pick);

    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(customer ? QStringLiteral("客户名称：") : QStringLiteral("供应商名称："), party_);
    form->addRow(QStringLiteral("物品编号："), numberRow);
    form->addRow(QStringLiteral("物品名称："), name_);
    form->addRow(QStringLiteral("型号："), model_);
    form->addRow(QStringLiteral("规格："), size_);
    form->addRow(QStringLiteral("计量单位："), unit_);
    form->addRow(customer ? QStringLiteral("单价：") : QStringLiteral("折前单价："), base_);
    form->addRow(customer ? QStringLiteral("浮动率：") : QStringLiteral("折扣率："), rate_);
    form->addRow(customer ? QStringLiteral("浮动含税单价：") : QStringLiteral("含税单价："), price_);
    form->addRow(QStringLiteral("税率："), tax_);
    form->addRow(customer ? QStringLiteral("浮动不含税单价：") : QStringLiteral("不含税单价："), exTax_);
    form->addRow(QStringLiteral("登记日期："), date_);
    form->addRow(customer ? QStringLiteral("需方料号：") : QStringLiteral("供方料号："), partNo_);
    form->addRow(QStringLiteral("产品描述："), remark_);
    // The customer's tax rate is kept as it is, not edited here.
    form->setRowVisible(tax_, !customer);

    auto* pages = new QTabWidget(this);
    pages->addTab(page, customer ? QStringLiteral("客户物品价格登记") : QStringLiteral("供应商物品价格登记"));
    pages->addTab(notes_, QStringLiteral("备注"));

    save_ = new QPushButton(QStringLiteral("保存"), this);
    save_->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_khwpjg::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    // editingFinished fires on Enter or when the field loses focus, so tabbing out also
    // recomputes.
    connect(base_, &QLineEdit::editingFinished, this, &Tfrm_khwpjg::basePriceLeft);
    connect(rate_, &QLineEdit::editingFinished, this, &Tfrm_khwpjg::rateLeft);
    connect(tax_, &QLineEdit::editingFinished, this, &Tfrm_khwpjg::taxRateLeft);
    // Enter moves through the typed fields and skips the computed ones; tax joins only for a
    // supplier, because its row is hidden for a customer.
    QVector<QWidget*> chain{name_, model_, size_, unit_, base_, rate_};
    if (!customer)
        chain << tax_;
    chain << date_ << partNo_ << remark_;
    new EnterChain(this, chain);
}

void Tfrm_khwpjg::showRecord()
{
    party_->setText(partyName_);
    number_->setText(edit_.itemNumber);
    name_->setText(edit_.itemName);
    model_->setText(edit_.model);
    size_->setText(edit_.size);
    unit_->setText(edit_.unit);
    showNumber(base_, edit_.basePrice);
    showNumber(rate_, edit_.rate);
    showNumber(tax_, edit_.taxRate);
    date_->setDate(edit_.date);
    partNo_->setText(edit_.partNumber);
    remark_->setText(edit_.remark);
    notes_->setPlainText(edit_.notes);
    showPrices();
}

// Finds a line edit by its caption, which must match exactly, colon included, and differs by side:
// "单价：" for a customer, "折前单价：" for a supplier. On the item number row the field is a nested
// layout, so its first widget is returned. Rows whose field is no QLineEdit, such as the date or
// the party label, give nullptr.
QLineEdit* Tfrm_khwpjg::field(const QString& label) const
{
    for (QFormLayout* form : findChildren<QFormLayout*>()) {
        for (int r = 0; r < form->rowCount(); ++r) {
            auto* caption = qobject_cast<QLabel*>(
                form->itemAt(r, QFormLayout::LabelRole) ? form->itemAt(r, QFormLayout::LabelRole)->widget() : nullptr);
            if (!caption || caption->text() != label)
                continue;
            QLayoutItem* item = form->itemAt(r, QFormLayout::FieldRole);
            if (auto* e = qobject_cast<QLineEdit*>(item->widget()))
                return e;
            if (item->layout() && item->layout()->count() > 0)
                return qobject_cast<QLineEdit*>(item->layout()->itemAt(0)->widget());
        }
    }
    return nullptr;
}

// Text that is no number reads as 0, so an empty or mistyped field computes and saves as 0.
double Tfrm_khwpjg::number(QLineEdit* edit) const { return edit->text().trimmed().toDouble(); }

// Shortest form: 12.5 shows as "12.5", not "12.500000".
void Tfrm_khwpjg::showNumber(QLineEdit* edit, double value) { edit->setText(QString::number(value, 'f', QLocale::FloatingPointShortest)); }

// The prices the record will store, from the fields as they read now.
void Tfrm_khwpjg::showPrices()
{
    // A customer's tax row is hidden, but showRecord still filled it from the record, so the
    // ex-tax price uses the stored tax rate.
    const double price = isCustomer(side_) ? cs::MarkedUpPrice(number(base_), number(rate_), priceMask_)
                                           : cs::DiscountedPrice(number(base_), number(rate_));
    showNumber(price_, price);
    showNumber(exTax_, cs::PriceExcludingTax(price, number(tax_)));
}

void Tfrm_khwpjg::basePriceLeft()
{
    // A supplier's rate is rewritten as cs::EffectiveDiscountFactor gives it. The prices, and the
    // rate that save stores, then come from the same value.
    if (!isCustomer(side_))
        showNumber(rate_, cs::EffectiveDiscountFactor(number(rate_)));
    showPrices();
}

void Tfrm_khwpjg::rateLeft() { showPrices(); }

void Tfrm_khwpjg::taxRateLeft() { showPrices(); }

void Tfrm_khwpjg::pickItem()
{
    ItemPickOptions options;
    options.mode = kPickRegionItems;
    // The search is limited to the region named by the party's name.
    options.region = partyName_;
    options.title = QStringLiteral("当前搜索：") + partyName_;
    const auto items = PickItems(options, QString(), this);
    // Closing the picker leaves the fields unchanged; of several picked items only the first is
    // taken.
    if (items.empty())
        return;
    setItem(items.front()->ID());
    base_->setFocus();
}

void Tfrm_khwpjg::setItem(int itemId)
{
    // If the item cannot be loaded, edit_.itemId and the fields keep their previous values.
    cs::runCommand([&] {
        TJC_WPINFO item(Tdm::current());
        if (!item.LoadById(itemId))
            return;
        edit_.itemId = itemId;
        number_->setText(item.WP_NO());
        name_->setText(item.WP_MC());
        model_->setText(item.WP_XH());
        size_->setText(item.WP_GG());
        unit_->setText(item.WP_JLDW());
    });
}

void Tfrm_khwpjg::save()
{
    // Runs the same step as leaving the base field, so a rate typed without leaving the field is
    // rewritten before it is read.
    basePriceLeft();
    // The record id, party and item id come from edit_. The item number is not read back, because
    // its field is read-only.
    cs::PriceRecordEdit e = edit_;
    e.itemName = name_->text();
    e.model = model_->text();
    e.size = size_->text();
    e.unit = unit_->text();
    e.basePrice = number(base_);
    e.rate = number(rate_);
    e.taxRate = number(tax_);
    e.date = date_->date();
    e.partNumber = partNo_->text();
    e.remark = remark_->text();
    e.notes = notes_->toPlainText();
    int saved = 0;
    // A refused save returns here: the editor stays open and savedId_ keeps its old value.
    if (!cs::runCommand([&] { saved = cs::SavePriceRecord(Tdm::current(), side_, e); }))
        return;
    savedId_ = saved;
    cs::messages().info(QStringLiteral("保存成功"), QStringLiteral("提示"));
    accept();
}
