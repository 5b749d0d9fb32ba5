/*
 * Queries customer prices from two texts, a customer text and an item model text, and shows the
 * matches in one read-only grid. search replaces rows_ and binds the grid again. An Enter chain,
 * the find button and a popup export menu all work on that one set.
 */
#include "ui/trade/Tfrm_khjg.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/trade/PriceLists.h"
#include "ui/widgets/EnterChain.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_khjg::Tfrm_khjg(QWidget* parent) : HostedPriceScreen(QStringLiteral("frm_khjg"), parent)
{
    setWindowTitle(QStringLiteral("客户价格"));
    party_ = new QLineEdit(this);
    item_ = new QLineEdit(this);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    // Auto-default is off on both buttons, so Enter in the text fields is handled only by the
    // Enter chain.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &Tfrm_khjg::search);
    new EnterChain(this, {party_, item_}, [this] { search(); });
    auto* close = new QPushButton(QStringLiteral("返回"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("客户名称或助记码："), this));
    row->addWidget(party_, 1);
    row->addWidget(new QLabel(QStringLiteral("型号规格："), this));
    row->addWidget(item_, 1);
    row->addWidget(find);
    row->addWidget(close);

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 160},
        {.field = QStringLiteral("hsf"), .title = QStringLiteral("含税否"), .width = 50, .check = true},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("物品名称"), .width = 140},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号规格"), .width = 120},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("wpdj"), .title = QStringLiteral("单价"), .width = 80, .format = QStringLiteral("0.00##")},
    });
    // The empty rows_ is bound before the first search so the grid shows its columns.
    grid_->setDataSet(&rows_);
    keepLayoutOf(grid_);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("导出EXCEL")), &QAction::triggered, this, [this] { ExportGridToExcel(grid_); });
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(grid_->view()->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(grid_, 1);
    resize(900, 520);
}

void Tfrm_khjg::search()
{
    cs::runCommand([this] {
        // If the query fails, rows_ keeps the previous rows and the grid stays as it was.
        rows_ = cs::CustomerPriceQuery(Tdm::current(), party_->text(), item_->text());
        grid_->setDataSet(&rows_);
    });
}
