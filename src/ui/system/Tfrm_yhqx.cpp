/*
 * Edits one operator's rights. The constructor first adds the right rows the operator lacks, shows
 * the operator's code and name, and loads the rights into a grid. In that grid the module column
 * hides repeated values. Every change of the qxzt tick reaches writeRight through cellEdited and
 * is written at once. If the write fails, the rows are reloaded so the grid matches the database.
 * 全选 grants all rights and reloads. 重新设置 removes them all and closes. 确定 and 关闭 both commit an
 * open edit first.
 */
#include "ui/system/Tfrm_yhqx.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/system/Operators.h"
#include "core/system/SystemQueries.h"
#include "ui/widgets/TGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// A run of equal values reads as one group: only its first row shows the value.
class FirstOfRunDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Runs the same initStyleOption the view paints with, so moduleText matches what the screen
    // shows.
    QString shownText(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the row directly above is compared. Modules A, A, B, A show as "A", "", "B", "A".
        if (index.row() > 0 && index.siblingAtRow(index.row() - 1).data().toString() == index.data().toString())
            option->text.clear();
    }
};

} // namespace

Tfrm_yhqx::Tfrm_yhqx(int operatorId, QWidget* parent) : QDialog(parent), operatorId_(operatorId)
{
    setWindowTitle(QStringLiteral("用户权限"));
    cs::EnsureOperatorRights(Tdm::current(), operatorId_);
    Tkh_yhyinfo op(Tdm::current());
    op.LoadById(operatorId_);

    code_ = new QLabel(op.kh_no().trimmed(), this);
    name_ = new QLabel(op.kh_xm(), this);

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("mk"), .title = QStringLiteral("模块"), .width = 100},
        {.field = QStringLiteral("zymc"), .title = QStringLiteral("说明"), .width = 240},
        {.field = QStringLiteral("qxzt"), .title = QStringLiteral("状态"), .width = 50, .readOnly = false, .check = true},
    });
    // Parented to the view, so the view deletes the delegate.
    grid_->view()->setItemDelegateForColumn(0, new FirstOfRunDelegate(grid_->view()));
    // Connected before load, so no edit can slip past writeRight.
    connect(grid_, &TGrid::cellEdited, this, &Tfrm_yhqx::writeRight);
    load();

    // Enter confirms: granting every right or removing them all takes a click.
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setDefault(true);
    grantAll_ = new QPushButton(QStringLiteral("全选"), this);
    reset_ = new QPushButton(QStringLiteral("重新设置"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    // With autoDefault off, Enter never moves to these buttons and always reaches 确定.
    for (QPushButton* b : {grantAll_, reset_, close_})
        b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Commits a tick still in edit, so writeRight saves it before the dialog closes. 关闭 does
        // the same.
        grid_->commitEdit();
        accept();
    });
    connect(grantAll_, &QPushButton::clicked, this, &Tfrm_yhqx::grantAll);
    connect(reset_, &QPushButton::clicked, this, &Tfrm_yhqx::reset);
    connect(close_, &QPushButton::clicked, this, [this] {
        grid_->commitEdit();
        reject();
    });

    auto* who = new QGridLayout;
    who->addWidget(new QLabel(QStringLiteral("用户编号："), this), 0, 0);
    who->addWidget(code_, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("用户名称："), this), 1, 0);
    who->addWidget(name_, 1, 1);
    who->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(grantAll_);
    buttons->addWidget(reset_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(who);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(460, 520);
}

void Tfrm_yhqx::open(QWidget* parent, int operatorId)
{
    std::unique_ptr<Tfrm_yhqx> screen;
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_yhqx>(operatorId, parent); }))
        screen->exec();
}

void Tfrm_yhqx::load()
{
    rights_ = cs::OperatorRightRows(Tdm::current(), operatorId_);
    grid_->setDataSet(&rights_);
}

QString Tfrm_yhqx::moduleText(int row) const
{
    const QModelIndex index = grid_->model()->index(row, 0);
    // If column 0's delegate has been replaced, the raw module value is returned instead.
    const auto* delegate = dynamic_cast<const FirstOfRunDelegate*>(grid_->view()->itemDelegateForColumn(0));
    return delegate ? delegate->shownText(index) : index.data().toString();
}

void Tfrm_yhqx::writeRight(int row, const QString& field)
{
    // Edits of any other column are not written. The field name is matched without regard to case.
    if (field.compare(QStringLiteral("qxzt"), Qt::CaseInsensitive) != 0)
        return;
    const int id = rights_.value(row, QStringLiteral("autoid")).toInt();
    // Read after the edit, so this is the value the user just set.
    const bool granted = rights_.value(row, QStringLiteral("qxzt")).toInt() != 0;
    // When the write fails the grid must not keep showing a tick the database
    // lacks. The reload waits for the model to finish the edit it is in.
    if (!cs::runCommand([&] { cs::SetOperatorRight(Tdm::current(), id, granted); }))
        QMetaObject::invokeMethod(
            this, [this] { cs::runCommand([this] { load(); }); }, Qt::QueuedConnection);
}

void Tfrm_yhqx::grantAll()
{
    // The reload runs only if the grant succeeded.
    cs::runCommand([this] {
        cs::GrantAllRights(Tdm::current(), operatorId_);
        load();
    });
}

void Tfrm_yhqx::reset()
{
    // Closes only when the removal succeeded; otherwise the dialog stays open.
    if (cs::runCommand([this] { cs::ResetOperatorRights(Tdm::current(), operatorId_); }))
        accept();
}
