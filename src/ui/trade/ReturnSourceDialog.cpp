/*
 * Shows the lines that ReturnableDeliveryLines yields for one party in a grid whose first column
 * can be ticked, and lets the user close the dialog with the ticked rows. find queries again with
 * the search text and rebinds the grid; the constructor also calls it, so the list is already
 * filled when the dialog opens. choose commits any pending grid edit before counting ticks.
 * Callers read tickedRows and lines after exec returns Accepted.
 */
#include "ui/trade/ReturnSourceDialog.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentEntry.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cs {

ReturnSourceDialog::ReturnSourceDialog(int partyId, QWidget* parent) : QDialog(parent), partyId_(partyId)
{
    setWindowTitle(QStringLiteral("供选销售单物料"));
    resize(860, 440);
    search_ = new QLineEdit(this);
    // The event filter catches Enter in the search box and runs find, instead of letting the key
    // pass on to the dialog.
    search_->installEventFilter(this);
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    choose_ = new QPushButton(QStringLiteral("选择"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(findButton, &QPushButton::clicked, this, &ReturnSourceDialog::find);
    connect(choose_, &QPushButton::clicked, this, &ReturnSourceDialog::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    grid_ = new TGrid(this);
    // Only the tick column has readOnly false; tickedRows reads its sub_chk value.
    grid_->setColumns({
        {.field = QStringLiteral("sub_chk"), .title = QStringLiteral("选"), .width = 30, .readOnly = false, .check = true},
        {.field = QStringLiteral("sub_djbh"), .title = QStringLiteral("销售单号"), .width = 110},
        {.field = QStringLiteral("wp_no"), .title = QStringLiteral("物品编号"), .width = 90},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("物品名称"), .width = 130},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号"), .width = 70},
        {.field = QStringLiteral("wp_gg"), .title = QStringLiteral("规格"), .width = 70},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("sub_wpsl"), .title = QStringLiteral("数量"), .width = 70},
        {.field = QStringLiteral("sub_thsl"), .title = QStringLiteral("已退数量"), .width = 70},
        {.field = QStringLiteral("sub_wpdj"), .title = QStringLiteral("含税单价"), .width = 70},
        {.field = QStringLiteral("sub_shrq"), .title = QStringLiteral("审核日期"), .width = 90},
    });
    // Runs the first query before the layout is built, while the search text is still empty.
    find();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("物品名称或型号："), this));
    top->addWidget(search_);
    top->addWidget(findButton);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
}

void ReturnSourceDialog::find()
{
    // Replaces lines_ and rebinds the grid, so ticks made under an earlier search are dropped
    // along with the old rows.
    runCommand([this] {
        lines_ = ReturnableDeliveryLines(Tdm::current(), partyId_, search_->text());
        grid_->setDataSet(&lines_);
    });
}

// Returns row indexes into lines_, not record ids, in ascending order. A row counts when sub_chk
// converts to a non-zero integer.
QVector<int> ReturnSourceDialog::tickedRows() const
{
    QVector<int> rows;
    for (int r = 0; r < lines_.recordCount(); ++r)
        if (lines_.value(r, QStringLiteral("sub_chk")).toInt())
            rows << r;
    return rows;
}

void ReturnSourceDialog::choose()
{
    // Commits first, so a tick still in the editor is written to lines_ before it is counted.
    grid_->commitEdit();
    if (tickedRows().isEmpty()) {
        // With nothing ticked the dialog stays open after the message.
        messages().info(QStringLiteral("没有选择"), QStringLiteral("提示"));
        return;
    }
    accept();
}

bool ReturnSourceDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the search box are handled here; everything else goes to the base
    // filter.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            // Returning true consumes the key, so the dialog never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cs
