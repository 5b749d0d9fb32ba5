/*
 * Extends the shared pick dialog with a price grid under its list and a "商品资料" button. When the
 * current item changes, its price records are read into prices_, restricted to options().partyId
 * when one is given, and the grid is rebound. "商品资料" needs the "物品资料" right; it hosts the item
 * management screen inside a modal dialog, which the screen's "退出" button accepts. After that
 * dialog ends, the screen is closed so that its column settings are saved, and search() runs
 * again.
 */
#include "ui/inventory/Tfrm_wpxz.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/system/CommandRights.h"
#include "ui/inventory/Tfrm_wpgl.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_wpxz::Tfrm_wpxz(const ItemPickOptions& options, QWidget* parent) : ItemPickDialog(options, QStringLiteral("物品选择"), parent)
{
    // The prices of the current item: of the party when one is given.
    priceGrid_ = new TGrid(this);
    priceGrid_->setColumns({
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("日期"), .width = 90},
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物品编号"), .width = 100},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物品名称"), .width = 160},
        {.field = QStringLiteral("WP_XH"), .title = QStringLiteral("型号"), .width = 90},
        {.field = QStringLiteral("WP_GG"), .title = QStringLiteral("规格"), .width = 90},
        {.field = QStringLiteral("WP_JLDW"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("wpdj"), .title = QStringLiteral("单价"), .width = 80, .format = QStringLiteral("0.00")},
    });
    priceGrid_->setMaximumHeight(160);
    listArea()->addWidget(priceGrid_);
    auto* items = new QPushButton(QStringLiteral("商品资料"), this);
    items->setAutoDefault(false);
    buttonRow()->insertWidget(0, items);
    connect(items, &QPushButton::clicked, this, &Tfrm_wpxz::openItemManagement);
}

void Tfrm_wpxz::currentItemChanged(int itemId)
{
    // On a failed read prices_ keeps its previous rows, and they are rebound as they are.
    cs::runCommand([&] { prices_ = cs::ItemPriceRecords(Tdm::current(), itemId, options().partyId); });
    priceGrid_->setDataSet(&prices_);
}

void Tfrm_wpxz::openItemManagement()
{
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("物品资料")); }))
        return;
    QDialog box(this);
    box.setWindowTitle(QStringLiteral("物品管理"));
    Tfrm_wpgl* screen = nullptr;
    // The constructor throws on a failed read. The screen is parented to the box, so it goes when
    // the box does.
    if (!cs::runCommand([&] { screen = new Tfrm_wpgl(&box); }))
        return;
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    // "退出.&Q" ends the modal loop through closeRequested.
    connect(screen, &Tfrm_wpgl::closeRequested, &box, &QDialog::accept);
    box.resize(960, 600);
    box.exec();
    screen->close(); // keeps the column settings
    search();
}
