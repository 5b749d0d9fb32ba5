/*
 * Lets the user take one earlier price of an item for a party. ChooseHistoryPrice checks both ids,
 * reads the rows in one command, and runs the dialog modally. The dialog owns the rows, and the
 * grid shows them through a pointer to rows_. A double-click or "选中" takes sub_wpdj of the current
 * row and accepts.
 */
#include "ui/trade/Tfrm_lsjgxz.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/PriceLookups.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_lsjgxz::Tfrm_lsjgxz(cs::DataSet rows, QWidget* parent) : QDialog(parent), rows_(std::move(rows))
{
    setWindowTitle(QStringLiteral("历史价格选择"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("sub_wpdj"), .title = QStringLiteral("价格"), .width = 90},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("日期"), .width = 100},
        {.field = QStringLiteral("sub_wpsl"), .title = QStringLiteral("数量"), .width = 80},
    });
    // The grid keeps a pointer to the member, so the rows live exactly as long as the dialog.
    grid_->setDataSet(&rows_);
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_lsjgxz::choose);

    auto* pick = new QPushButton(QStringLiteral("选中"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(pick, &QPushButton::clicked, this, &Tfrm_lsjgxz::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pick);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(360, 300);
}

void Tfrm_lsjgxz::choose()
{
    // With no current row (for example, no rows at all) the dialog stays open and chosen_ stays
    // empty.
    if (rows_.current() < 0)
        return;
    chosen_ = rows_.fieldValue(QStringLiteral("sub_wpdj")).toDouble();
    accept();
}

std::optional<double> ChooseHistoryPrice(int partyId, int itemId, int documentType, QWidget* parent)
{
    // A zero or negative id on either side counts as missing.
    if (partyId <= 0 || itemId <= 0) {
        cs::messages().info(QStringLiteral("物品名称，单位名称不能为空!!!"), QStringLiteral("提示"));
        return std::nullopt;
    }
    cs::DataSet rows;
    // A failed read returns nothing, without opening the dialog.
    if (!cs::runCommand([&] { rows = cs::HistoryPrices(Tdm::current(), partyId, itemId, documentType); }))
        return std::nullopt;
    Tfrm_lsjgxz dialog(std::move(rows), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}
