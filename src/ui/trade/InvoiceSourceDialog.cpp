/*
 * Lets the user tick a party's invoiceable source lines and close with them. The constructor loads
 * the lines once into lines_ and binds the grid to it, so the tick column edits lines_ directly.
 * "全选" and "选中" both commit any pending cell edit first, then read or write the sub_chk field.
 * tickedRows() gives the row indexes a caller reads from lines() after the dialog is accepted. The
 * event filter on the grid view turns Enter into "选中".
 */
#include "ui/trade/InvoiceSourceDialog.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/trade/InvoiceQueries.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cs {

InvoiceSourceDialog::InvoiceSourceDialog(bool sales, int partyId, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("销售开票供选"));
    resize(900, 460);
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("sub_chk"), .title = QStringLiteral("选"), .width = 30, .readOnly = false, .check = true},
        {.field = QStringLiteral("djbh"), .title = sales ? QStringLiteral("销售单号") : QStringLiteral("采购单号"), .width = 120},
        {.field = QStringLiteral("wp_no"), .title = QStringLiteral("物品编号"), .width = 90},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("品名"), .width = 130},
        {.field = QStringLiteral("wp_gg"), .title = QStringLiteral("规格"), .width = 70},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号"), .width = 70},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("kpsl"), .title = QStringLiteral("未开票数量"), .width = 80, .tag = 1},
        {.field = QStringLiteral("sub_wpdj"), .title = QStringLiteral("单价"), .width = 70},
        {.field = QStringLiteral("sub_sl"), .title = QStringLiteral("税率(%)"), .width = 60},
        {.field = QStringLiteral("sub_bhsdj"), .title = QStringLiteral("不含税单价"), .width = 80},
        {.field = QStringLiteral("sub_wpje"), .title = QStringLiteral("金额"), .width = 90, .tag = 1, .format = QStringLiteral("#,##0.00")},
    });
    grid_->EnableFooterSums();
    // If the query fails, runCommand reports it and the assignment is skipped, so lines_ stays
    // empty and the grid is never bound to it.
    runCommand([&] {
        lines_ = InvoiceSourceLines(Tdm::current(), sales, partyId);
        grid_->setDataSet(&lines_);
    });
    // The filter goes on the view rather than the dialog because the view receives the key presses
    // while it has focus.
    grid_->view()->installEventFilter(this);

    auto* all = new QPushButton(QStringLiteral("全选"), this);
    auto* chosen = new QPushButton(QStringLiteral("选中"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    // With auto-default off, no button takes Enter as its press, so Enter reaches the grid and the
    // event filter turns it into "选中".
    for (QPushButton* b : {all, chosen, close})
        b->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, &InvoiceSourceDialog::tickAll);
    connect(chosen, &QPushButton::clicked, this, &InvoiceSourceDialog::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(chosen);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    grid_->view()->setFocus();
}

void InvoiceSourceDialog::tickAll()
{
    // Committing first keeps a tick still being edited in the cell from being written back over
    // the ticks set below.
    grid_->commitEdit();
    const int chk = lines_.fieldIndex(QStringLiteral("sub_chk"));
    for (int r = 0; r < lines_.recordCount(); ++r)
        lines_.setValue(r, chk, 1);
    // Rebinding the same data set makes the grid show the values set directly on lines_.
    grid_->setDataSet(&lines_);
}

QVector<int> InvoiceSourceDialog::tickedRows() const
{
    QVector<int> rows;
    for (int r = 0; r < lines_.recordCount(); ++r)
        if (lines_.value(r, QStringLiteral("sub_chk")).toInt())
            rows << r;
    return rows;
}

void InvoiceSourceDialog::choose()
{
    grid_->commitEdit();
    if (tickedRows().isEmpty()) {
        messages().info(QStringLiteral("没有选择"), QStringLiteral("提示"));
        return;
    }
    accept();
}

bool InvoiceSourceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            // Returning true consumes the key, so the view does not also act on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cs
