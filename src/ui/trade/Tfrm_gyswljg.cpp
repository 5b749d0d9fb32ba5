/*
 * Runs supplier price records on two tabs. The first tab is a PriceListPane for suppliers, and
 * new, edit and delete act on its current supplier and record. The second tab holds byItem_, a
 * separate set that only searchItems fills. mayChange allows changes only while the first tab is
 * showing and the change right passes. It checks the right again on every action instead of once
 * at construction.
 */
#include "ui/trade/Tfrm_gyswljg.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"
#include "core/trade/PriceCommands.h"
#include "core/trade/PriceLists.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/trade/PriceListPane.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kChangeRight = QStringLiteral("供应商物价管理.修改");

} // namespace

Tfrm_gyswljg::Tfrm_gyswljg(QWidget* parent) : HostedPriceScreen(QStringLiteral("frm_gyswljg"), parent)
{
    setWindowTitle(QStringLiteral("供应商物料价格"));
    pane_ = new PriceListPane(cs::PriceSide::Supplier, this);
    keepLayoutOf(pane_->recordsGrid());
    // A double click goes through editRecord, so it gets the same tab and right checks as the
    // button.
    connect(pane_->recordsGrid()->view(), &QTableView::doubleClicked, this, &Tfrm_gyswljg::editRecord);

    auto* byItem = new QWidget(this);
    itemSearch_ = new QLineEdit(byItem);
    auto* find = new QPushButton(QStringLiteral("查找"), byItem);
    // With auto-default off, Enter in the search field runs the search only through returnPressed.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &Tfrm_gyswljg::searchItems);
    connect(itemSearch_, &QLineEdit::returnPressed, this, &Tfrm_gyswljg::searchItems);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("物品名称、型号规格："), byItem));
    searchRow->addWidget(itemSearch_, 1);
    searchRow->addWidget(find);
    itemGrid_ = new TGrid(byItem);
    itemGrid_->setColumns({
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("供应商"), .width = 140},
        {.field = QStringLiteral("wp_no"), .title = QStringLiteral("物品编号"), .width = 80},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("物品名称"), .width = 120},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号"), .width = 80},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("zqdj"), .title = QStringLiteral("折前单价"), .width = 80, .format = QStringLiteral("0.00##")},
        {.field = QStringLiteral("zkl"), .title = QStringLiteral("折扣率"), .width = 60, .format = QStringLiteral("0.##")},
        {.field = QStringLiteral("wpdj"), .title = QStringLiteral("含税单价"), .width = 80, .format = QStringLiteral("0.00##")},
        {.field = QStringLiteral("wpsl"), .title = QStringLiteral("税率"), .width = 50, .format = QStringLiteral("0.##")},
        {.field = QStringLiteral("wpbhsdj"), .title = QStringLiteral("不含税单价"), .width = 80, .format = QStringLiteral("0.00##")},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("日期"), .width = 90},
        {.field = QStringLiteral("bz"), .title = QStringLiteral("备注"), .width = 100},
    });
    // The grid is bound to the empty byItem_ before any search, so the columns show at once.
    itemGrid_->setDataSet(&byItem_);
    auto* byItemLayout = new QVBoxLayout(byItem);
    byItemLayout->addLayout(searchRow);
    byItemLayout->addWidget(itemGrid_, 1);

    pages_ = new QTabWidget(this);
    pages_->addTab(pane_, QStringLiteral("按供应商查找"));
    pages_->addTab(byItem, QStringLiteral("按物品信息查找"));

    auto* buttons = new QHBoxLayout;
    const auto add = [&](const QString& text, const std::function<void()>& command) {
        connect(cs::AddCommandButton(buttons, text, this), &QPushButton::clicked, this, command);
    };
    add(QStringLiteral("新增.&A"), [this] { addRecord(); });
    add(QStringLiteral("编辑.&E"), [this] { editRecord(); });
    add(QStringLiteral("删除"), [this] { deleteRecord(); });
    add(QStringLiteral("返回"), [this] { reject(); });
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(pages_, 1);
    resize(1000, 560);
}

QPushButton* Tfrm_gyswljg::button(const QString& text) const { return cs::FindCommandButton(this, text); }

bool Tfrm_gyswljg::mayChange()
{
    // Index 0 is the "按供应商查找" tab. On the other tab, changes are refused without a message and
    // without a right check.
    if (pages_->currentIndex() != 0)
        return false;
    return cs::runCommand([] { cs::RequireCommandRight(kChangeRight); });
}

void Tfrm_gyswljg::addRecord()
{
    // The supplier test comes first, so the right is checked only when a supplier is current. An
    // ID of 0 opens the record editor for a new record.
    if (pane_->currentPartyId() > 0 && mayChange())
        pane_->editRecord(0);
}

void Tfrm_gyswljg::editRecord()
{
    const int id = pane_->currentRecordId();
    if (id > 0 && mayChange())
        pane_->editRecord(id);
}

void Tfrm_gyswljg::deleteRecord()
{
    const int id = pane_->currentRecordId();
    if (id <= 0 || !mayChange())
        return;
    // The record ID is captured by value and deleted as a one-element list. DeleteCurrentRow
    // receives the grid, the record set, the prompt and the deletion to run.
    cs::DeleteCurrentRow(pane_->recordsGrid(), pane_->records(), QStringLiteral("删除当前记录吗"),
                         [id] { cs::DeletePriceRecords(Tdm::current(), cs::PriceSide::Supplier, {id}); });
}

void Tfrm_gyswljg::searchItems()
{
    cs::runCommand([this] {
        // The query is assigned before the grid is rebound, both inside one command. If the query
        // fails, byItem_ keeps its previous rows.
        byItem_ = cs::SupplierPricesByItem(Tdm::current(), itemSearch_->text());
        itemGrid_->setDataSet(&byItem_);
    });
}
