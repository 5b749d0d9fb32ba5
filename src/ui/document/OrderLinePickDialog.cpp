/*
 * Lets the user tick open order lines, optionally choosing the party first from a list of parties
 * with open orders. The order kind picks the quantity titles; the tick column sub_xz in the lines
 * DataSet holds each choice. PickOrderLines runs the dialog modally and, when it is accepted,
 * returns the loaded lines with the indexes of the ticked rows.
 */
#include "ui/document/OrderLinePickDialog.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/DocumentEntry.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace cs {

OrderLinePickDialog::OrderLinePickDialog(int orderType, int partyId, QWidget* parent) : QDialog(parent), orderType_(orderType)
{
    setWindowTitle(QStringLiteral("选择订单"));
    resize(900, 480);
    const bool purchase = orderType == code(OrderKind::Purchase);

    auto* split = new QSplitter(this);
    parties_ = new TGrid(split);
    grid_ = new TGrid(split);
    split->setStretchFactor(1, 3);
    // The party list appears only when no party was given; otherwise only that party's lines are
    // shown.
    parties_->setVisible(partyId <= 0);
    if (partyId <= 0) {
        partyRows_ = PartiesWithOpenOrders(Tdm::current(), orderType);
        parties_->setDataSet(&partyRows_);
        parties_->setColumns({{.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
                              {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 140}});
        // Moving to another party reloads the lines, which drops the ticks made so far.
        connect(parties_, &TGrid::currentRecordChanged, this,
                [this](int row) { showParty(partyRows_.value(row, QStringLiteral("id")).toInt()); });
    }
    // Only the tick column is editable; the others show what the order lines query returned.
    grid_->setColumns({
        {.field = QStringLiteral("sub_xz"), .title = QStringLiteral("选"), .width = 30, .readOnly = false, .check = true},
        {.field = QStringLiteral("DJBH"), .title = QStringLiteral("订单号"), .width = 110},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 120},
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物品编号"), .width = 90},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物品名称"), .width = 120},
        {.field = QStringLiteral("WP_XH"), .title = QStringLiteral("型号"), .width = 70},
        {.field = QStringLiteral("WP_GG"), .title = QStringLiteral("规格"), .width = 70},
        {.field = QStringLiteral("WP_JLDW"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("SUB_DDSL"), .title = purchase ? QStringLiteral("采购订单数量") : QStringLiteral("订单数量"), .width = 80},
        {.field = QStringLiteral("SUB_FHSL"), .title = purchase ? QStringLiteral("收货数量") : QStringLiteral("发货数量"), .width = 70},
        {.field = QStringLiteral("SUB_THSL"), .title = QStringLiteral("退货数量"), .width = 70},
        {.field = QStringLiteral("SUB_WPDJ"), .title = QStringLiteral("单价"), .width = 70},
    });
    // Loads the lines for the given party, which may be 0 when the list is shown.
    showParty(partyId);

    auto* all = new QPushButton(QStringLiteral("全选"), this);
    auto* invert = new QPushButton(QStringLiteral("反选"), this);
    choose_ = new QPushButton(QStringLiteral("选中"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(all, &QPushButton::clicked, this, &OrderLinePickDialog::tickAll);
    connect(invert, &QPushButton::clicked, this, &OrderLinePickDialog::invertTicks);
    connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(invert);
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addLayout(buttons);
}

void OrderLinePickDialog::showParty(int partyId)
{
    // The DataSet is replaced and bound again, so the grid reads the new lines.
    lines_ = OpenOrderLines(Tdm::current(), orderType_, partyId);
    grid_->setDataSet(&lines_);
}

void OrderLinePickDialog::tickAll()
{
    const int f = lines_.fieldIndex(QStringLiteral("sub_xz"));
    for (int r = 0; r < lines_.recordCount(); ++r)
        lines_.setValue(r, f, 1);
    grid_->refresh();
}

void OrderLinePickDialog::invertTicks()
{
    const int f = lines_.fieldIndex(QStringLiteral("sub_xz"));
    for (int r = 0; r < lines_.recordCount(); ++r)
        lines_.setValue(r, f, lines_.value(r, f).toInt() ? 0 : 1);
    grid_->refresh();
}

QVector<int> OrderLinePickDialog::tickedRows() const
{
    QVector<int> rows;
    for (int r = 0; r < lines_.recordCount(); ++r)
        if (lines_.value(r, QStringLiteral("sub_xz")).toInt())
            rows << r;
    return rows;
}

PickedOrderLines PickOrderLines(int orderType, int partyId, QWidget* parent)
{
    OrderLinePickDialog dialog(orderType, partyId, parent);
    // Cancelling or closing gives an empty result.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The row indexes refer to positions in the returned lines, in ascending order.
    return {dialog.lines(), dialog.tickedRows()};
}

} // namespace cs
