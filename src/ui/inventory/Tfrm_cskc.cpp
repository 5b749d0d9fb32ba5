// Screens: Tfrm_cskc, Tfrm_cskcdj.
#include "ui/inventory/Tfrm_cskc.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/OpeningStock.h"
#include "core/base/CellText.h"
#include "core/system/CommandRights.h"
#include "core/base/NumberText.h"
#include "ui/widgets/CodeLevelDrill.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/ListColumn.h"
#include "ui/widgets/TGrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using cs::ListColumn;

// Entry field for quantities and prices; the validator limits typing to the range 0 to 1e14 with
// up to four decimals, written without an exponent.
QLineEdit* numberEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    auto* validator = new QDoubleValidator(0, 1e14, 4, edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    return edit;
}

} // namespace

Tfrm_cskc::Tfrm_cskc(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("初始库存数量"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    warehouse_ = new QComboBox(this);
    warehouse_->setMinimumWidth(140);
    // The empty first entry carries id 0, which openItem treats as no warehouse and refuses.
    warehouse_->addItem(QString(), 0);
    const cs::DataSet warehouses = cs::DocumentWarehouses(Tdm::current(), nullptr, 0);
    // Each row adds its ck_mc as the text and its id as the item data, which warehouseId() reads
    // back.
    for (int r = 0; r < warehouses.recordCount(); ++r)
        warehouse_->addItem(warehouses.value(r, QStringLiteral("ck_mc")).toString(), warehouses.value(r, QStringLiteral("id")).toInt());
    bar->addWidget(new QLabel(QStringLiteral("仓库名称："), this));
    bar->addWidget(warehouse_);
    keyword_ = new QLineEdit(this);
    bar->addWidget(new QLabel(QStringLiteral("关键字："), this));
    bar->addWidget(keyword_);
    const auto addButton = [&](const QString& caption, void (Tfrm_cskc::*run)()) {
        auto* b = new QPushButton(caption, this);
        // These buttons are not auto-default, so pressing Enter in the keyword field does not fire
        // any of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        bar->addWidget(b);
    };
    addButton(QStringLiteral("查找"), &Tfrm_cskc::find);
    addButton(QStringLiteral("导出Excel"), &Tfrm_cskc::exportExcel);
    addButton(QStringLiteral("返回"), &Tfrm_cskc::back);
    bar->addStretch();

    drill_ = new cs::CodeLevelDrill({ListColumn("wp_sfxj", "标志", 40), ListColumn("wp_no", "物品编号", 100),
                                     ListColumn("wp_mc", "物品名称", 150), ListColumn("wp_xh", "型号", 90), ListColumn("wp_gg", "规格", 90),
                                     ListColumn("wp_jldw", "计量单位", 60), ListColumn("sub_wpsl", "数量", 80, QStringLiteral("0.####")),
                                     ListColumn("sub_wpdj", "成本价", 80, QStringLiteral("0.00##")),
                                     ListColumn("sub_wpje", "金额", 100, QStringLiteral("#,##0.00"), 1)},
                                    this);
    layout->addWidget(drill_, 1);
    // The reader fetches the level under the parent code for the chosen warehouse; a failed read
    // leaves rows empty, so the level shows nothing.
    drill_->setReader([this](const QString& parent) {
        cs::DataSet rows;
        cs::runCommand([&] { rows = cs::OpeningStockLevel(Tdm::current(), warehouseId(), parent); });
        return rows;
    });
    // A row goes down a level when items sit under it, whatever its mark says.
    drill_->setHasLevel([](const cs::DataSet& rows, int row) {
        return cs::HasSubItems(Tdm::current(), rows.value(row, QStringLiteral("wp_ccbm")).toString().trimmed());
    });
    connect(drill_, &cs::CodeLevelDrill::leafActivated, this, &Tfrm_cskc::openItem);
    // Choosing another warehouse reloads the level shown, because the quantities read depend on
    // warehouseId().
    connect(warehouse_, &QComboBox::activated, this, [this] { drill_->reload(); });
    drill_->showTop();
}

void Tfrm_cskc::open(QWidget* parent)
{
    Tfrm_cskc screen(parent);
    screen.exec();
}

int Tfrm_cskc::warehouseId() const { return warehouse_->currentData().toInt(); }

TGrid* Tfrm_cskc::grid() const { return drill_->grid(); }

const QStringList& Tfrm_cskc::levels() const { return drill_->path(); }

void Tfrm_cskc::chooseWarehouse(const QString& name)
{
    // For a name not in the box, findText gives -1, which max turns into 0, the empty entry.
    warehouse_->setCurrentIndex(std::max(0, warehouse_->findText(name)));
    drill_->reload();
}

void Tfrm_cskc::find()
{
    drill_->filter(keyword_->text(), {QStringLiteral("wp_mc"), QStringLiteral("wp_no"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg")});
}

void Tfrm_cskc::back()
{
    // The keyword is cleared on every step back; when drill_ has no level to return to, 返回 closes
    // the dialog.
    keyword_->clear();
    if (!drill_->back())
        reject();
}

void Tfrm_cskc::exportExcel() { ExportGridToExcel(grid()); }

void Tfrm_cskc::openRow(int row)
{
    // A row that opens a lower level is entered; any other row is treated as an item, and its
    // quantity card opens.
    if (!drill_->enter(row))
        openItem(row);
}

void Tfrm_cskc::openItem(int row)
{
    cs::DataSet& rows = drill_->rows();
    // Nothing opens without a real row and a chosen warehouse, because each entry is keyed by
    // both.
    if (row < 0 || row >= rows.recordCount() || warehouseId() <= 0)
        return;
    // The right 初始库存数量.修改 is checked each time an item is opened, before the card is built.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("初始库存数量.修改")); }))
        return;
    const int item = rows.value(row, QStringLiteral("id")).toInt();
    // The card starts from the row's current quantity and cost price.
    Tfrm_cskcdj dialog(warehouseId(), item, rows.value(row, QStringLiteral("sub_wpsl")).toDouble(),
                       rows.value(row, QStringLiteral("sub_wpdj")).toDouble(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After a save the level is read again to show the new figures, and the same item, found by
    // id, becomes current on column 1 (物品编号).
    drill_->reload();
    const int at = drill_->rows().locate(QStringLiteral("id"), item);
    if (at >= 0)
        grid()->view()->setCurrentIndex(grid()->model()->index(at, 1));
}

Tfrm_cskcdj::Tfrm_cskcdj(int warehouseId, int itemId, double quantity, double price, QWidget* parent)
    : QDialog(parent), warehouseId_(warehouseId), itemId_(itemId)
{
    setWindowTitle(QStringLiteral("初始数量登记"));
    auto* form = new QFormLayout(this);
    quantity_ = numberEdit(this);
    price_ = numberEdit(this);
    amount_ = new QLineEdit(this);
    amount_->setEnabled(false);
    form->addRow(QStringLiteral("库存数量："), quantity_);
    form->addRow(QStringLiteral("单价："), price_);
    form->addRow(QStringLiteral("金额："), amount_);
    quantity_->setText(cs::CellText(quantity, QString()));
    price_->setText(cs::CellText(price, QString()));
    // The amount is quantity times price, rounded half away from zero to four places and shown in
    // the format 0.00; for example, 3 × 2.5 gives 7.5, shown as 7.50.
    const auto recompute = [this] {
        amount_->setText(
            cs::CellText(cs::RoundHalfAway(quantity_->text().toDouble() * price_->text().toDouble(), 4), QStringLiteral("0.00")));
    };
    recompute();
    connect(quantity_, &QLineEdit::textEdited, this, recompute);
    connect(price_, &QLineEdit::textEdited, this, recompute);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    // OK calls confirm() directly, so the dialog closes only after the entry has been stored.
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    form->addRow(buttons);
}

bool Tfrm_cskcdj::confirm()
{
    cs::OpeningStockEntry e{warehouseId_, itemId_, quantity_->text().toDouble(), price_->text().toDouble()};
    // A failing EnterOpeningStock leaves the dialog open with the typed values, and confirm
    // returns false.
    if (!cs::runCommand([&] { cs::EnterOpeningStock(Tdm::current(), e); }))
        return false;
    accept();
    return true;
}
