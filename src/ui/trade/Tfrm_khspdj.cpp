/*
 * Runs customer price records through a PriceListPane for customers. It adds buttons, a filter on
 * the listed records, and a popup menu for bulk price changes, bulk deletion and import. The right
 * to change is read once at construction into mayChange_. That value enables or disables the
 * buttons and menu items, and every changing method also tests it, so direct calls stop too. Bulk
 * price changes ask Tfrm_tzfdl for a rate and apply it to listed or selected record IDs. Import
 * opens Tfrm_jgdr and searches parties again only when that dialog wrote records.
 */
#include "ui/trade/Tfrm_khspdj.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/CurrentOperator.h"
#include "core/trade/PriceCommands.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/trade/PriceListPane.h"
#include "ui/trade/Tfrm_jgdr.h"
#include "ui/trade/Tfrm_tzfdl.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

Tfrm_khspdj::Tfrm_khspdj(QWidget* parent) : HostedPriceScreen(QStringLiteral("frm_khspdj"), parent)
{
    setWindowTitle(QStringLiteral("客户商品单价"));
    pane_ = new PriceListPane(cs::PriceSide::Customer, this);
    keepLayoutOf(pane_->recordsGrid());
    // A double click goes through editRecord, so it also needs mayChange_ and a current record.
    connect(pane_->recordsGrid()->view(), &QTableView::doubleClicked, this, &Tfrm_khspdj::editRecord);

    itemFilter_ = new QLineEdit(this);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &Tfrm_khspdj::filterRecords);
    connect(itemFilter_, &QLineEdit::returnPressed, this, &Tfrm_khspdj::filterRecords);
    auto* filterRow = new QHBoxLayout;
    filterRow->addStretch();
    filterRow->addWidget(new QLabel(QStringLiteral("商品名称、型号规格："), this));
    filterRow->addWidget(itemFilter_);
    filterRow->addWidget(find);

    auto* buttons = new QHBoxLayout;
    const auto add = [&](const QString& text, void (Tfrm_khspdj::*command)()) {
        connect(cs::AddCommandButton(buttons, text, this), &QPushButton::clicked, this, command);
    };
    add(QStringLiteral("新增.&A"), &Tfrm_khspdj::addRecord);
    add(QStringLiteral("编辑.&E"), &Tfrm_khspdj::editRecord);
    add(QStringLiteral("删除"), &Tfrm_khspdj::deleteRecord);
    add(QStringLiteral("导出Excel"), &Tfrm_khspdj::exportRecords);
    connect(cs::AddCommandButton(buttons, QStringLiteral("返回"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();

    menu_ = new QMenu(this);
    const auto item = [this](const QString& text, void (Tfrm_khspdj::*command)()) {
        connect(menu_->addAction(text), &QAction::triggered, this, command);
    };
    item(QStringLiteral("全部更改价格"), &Tfrm_khspdj::changeAllPrices);
    item(QStringLiteral("选择更改价格"), &Tfrm_khspdj::changeSelectedPrices);
    item(QStringLiteral("批量删除"), &Tfrm_khspdj::deleteSelected);
    menu_->addSeparator();
    item(QStringLiteral("导入"), &Tfrm_khspdj::importPrices);
    QTableView* view = pane_->recordsGrid()->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { menu_->popup(view->viewport()->mapToGlobal(at)); });

    const Tkh_yhyinfo* op = cs::CurrentOperator();
    // With no current operator the value is false. Otherwise the "khwjglck" level must be 2 or
    // higher, so level 1 disables every changing command.
    mayChange_ = op && op->level(QStringLiteral("khwjglck")) >= 2;
    for (const char* text : {"新增.&A", "编辑.&E", "删除"})
        button(QString::fromUtf8(text))->setEnabled(mayChange_);
    for (const char* text : {"全部更改价格", "选择更改价格", "批量删除", "导入"})
        menuAction(QString::fromUtf8(text))->setEnabled(mayChange_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(filterRow);
    layout->addWidget(pane_, 1);
    resize(1000, 560);
}

QPushButton* Tfrm_khspdj::button(const QString& text) const { return cs::FindCommandButton(this, text); }

// The first action whose text matches is returned, or null if none matches.
QAction* Tfrm_khspdj::menuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void Tfrm_khspdj::addRecord()
{
    if (!mayChange_)
        return;
    // Without a current customer the operator is told to choose one, and no editor opens.
    if (pane_->currentPartyId() <= 0) {
        cs::messages().info(QStringLiteral("请先选择客户"), kCaption);
        return;
    }
    pane_->editRecord(0);
}

void Tfrm_khspdj::editRecord()
{
    if (!mayChange_)
        return;
    if (const int id = pane_->currentRecordId(); id > 0)
        pane_->editRecord(id);
}

void Tfrm_khspdj::deleteRecord()
{
    if (!mayChange_)
        return;
    const int id = pane_->currentRecordId();
    if (id <= 0)
        return;
    cs::DeleteCurrentRow(pane_->recordsGrid(), pane_->records(), QStringLiteral("删除当前记录吗"),
                         [id] { cs::DeletePriceRecords(Tdm::current(), cs::PriceSide::Customer, {id}); });
}

void Tfrm_khspdj::filterRecords()
{
    // A blank or all-space text removes the filter. Any other text filters on the wp_xh field
    // alone.
    const QString text = itemFilter_->text().trimmed();
    if (text.isEmpty())
        pane_->records().clearFilter();
    else
        pane_->records().setFilter(QStringLiteral("wp_xh"), text);
    pane_->recordsGrid()->refresh();
}

void Tfrm_khspdj::changePrices(const QVector<int>& ids)
{
    if (!mayChange_)
        return;
    if (ids.isEmpty())
        return;
    const std::optional<double> rate = Tfrm_tzfdl::ask(this);
    // No rate, as when the rate dialog is left without one, means nothing changes.
    if (!rate)
        return;
    // Errors are caught here, not through runCommand. cs::Abort ends silently, while any other
    // std::exception shows the failure message and skips the reload.
    try {
        cs::ApplyFloatRateToRecords(Tdm::current(), ids, *rate);
    } catch (const cs::Abort&) {
        return;
    } catch (const std::exception&) {
        cs::messages().info(QStringLiteral("设置失败,请重新设置!!"), kCaption);
        return;
    }
    cs::messages().info(QStringLiteral("设置成功!!"), kCaption);
    cs::runCommand([this] { pane_->reloadRecords(); });
}

// "全部更改价格" applies to every listed record, and "选择更改价格" only to the selected ones. An empty list
// makes changePrices do nothing.
void Tfrm_khspdj::changeAllPrices() { changePrices(pane_->listedRecordIds()); }

void Tfrm_khspdj::changeSelectedPrices() { changePrices(pane_->selectedRecordIds()); }

void Tfrm_khspdj::deleteSelected()
{
    if (!mayChange_)
        return;
    const QVector<int> ids = pane_->selectedRecordIds();
    if (ids.isEmpty() || !TWEXTOOL::Confirm(QStringLiteral("确定批量删除吗?"), 1))
        return;
    if (!cs::runCommand([&] { cs::DeletePriceRecords(Tdm::current(), cs::PriceSide::Customer, ids); }))
        return;
    // The reload runs in its own command, so the success message shows even if the reload fails.
    cs::runCommand([this] { pane_->reloadRecords(); });
    cs::messages().info(QStringLiteral("删除成功"), kCaption);
}

void Tfrm_khspdj::importPrices()
{
    if (!mayChange_)
        return;
    Tfrm_jgdr dialog(this);
    dialog.exec();
    // The party list is searched again only when the dialog wrote rows. A closed, refused or
    // cancelled import leaves the screen as it was.
    if (dialog.savedRows() > 0)
        cs::runCommand([this] { pane_->searchParties(); });
}

void Tfrm_khspdj::exportRecords() { ExportGridToExcel(pane_->recordsGrid()); }
