// Screens: Tfrm_ysyfcs, Tfrm_ysyfcs1, OpeningBalanceBox.
#include "ui/money/Tfrm_ysyfcs.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/money/OpeningBalances.h"
#include "core/system/CommandRights.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The parent code passed when no group has been opened.
const QString kTop = QStringLiteral("00000");
// Opening groups stops at this depth; a deeper group row is ignored.
constexpr int kMaxLevels = 5;

// Two decimals, within plus or minus 1e12; QDoubleSpinBox clamps any value outside that range when
// it is set.
QDoubleSpinBox* amountEdit(double value, QWidget* parent)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setDecimals(2);
    e->setRange(-1e12, 1e12);
    e->setValue(value);
    return e;
}

} // namespace

// The party id is kept only to pass to SaveOpeningBalance; the name is shown as a label and cannot
// be edited.
OpeningBalanceBox::OpeningBalanceBox(int partyId, const QString& partyName, double receivable, double payable, QWidget* parent)
    : QDialog(parent), partyId_(partyId)
{
    setWindowTitle(QStringLiteral("应收应付登记"));
    receivable_ = amountEdit(receivable, this);
    payable_ = amountEdit(payable, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("单位名称"), new QLabel(partyName, this));
    form->addRow(QStringLiteral("应收"), receivable_);
    form->addRow(QStringLiteral("应付"), payable_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(cs::AddCommandButton(buttons, QStringLiteral("确定"), this), &QPushButton::clicked, this, &OpeningBalanceBox::confirm);
    connect(cs::AddCommandButton(buttons, QStringLiteral("取消"), this), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QPushButton* OpeningBalanceBox::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void OpeningBalanceBox::confirm()
{
    // A refusal is shown and rolled back; the entry stays for another try.
    if (cs::runCommand([&] {
            // The right check and the save run in one command, so a refusal of either leaves the
            // box open.
            cs::RequireCommandRight(QStringLiteral("初始应收应付.保存"));
            cs::SaveOpeningBalance(Tdm::current(), partyId_, receivable_->value(), payable_->value());
        }))
        accept();
}

// kind_ "G" gives the payable title, any other value the receivable one, and kind_ is passed on to
// each OpeningBalanceList read.
Tfrm_ysyfcs::Tfrm_ysyfcs(const QString& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(kind == QLatin1String("G") ? QStringLiteral("初始应付") : QStringLiteral("初始应收"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("登记日期"), .width = 80},
        {.field = QStringLiteral("zy"), .title = QStringLiteral("摘要"), .width = 120},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单据名称"), .width = 180},
        {.field = QStringLiteral("dw_lxr"), .title = QStringLiteral("联系人"), .width = 70},
        {.field = QStringLiteral("dw_lxdh"), .title = QStringLiteral("联系电话"), .width = 100},
        {.field = QStringLiteral("zjje"), .title = QStringLiteral("应收金额"), .width = 100, .format = cs::AmountFormat()},
        {.field = QStringLiteral("jsje"), .title = QStringLiteral("应付金额"), .width = 100, .format = cs::AmountFormat()},
    });
    // The row index is a row of shown_, because shown_ is the data set the grid is bound to.
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) { openRow(i.row()); });

    keywordEdit_ = new QLineEdit(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("关键字："), this));
    search->addWidget(keywordEdit_, 1);
    connect(cs::AddCommandButton(search, QStringLiteral("查找"), this), &QPushButton::clicked, this, &Tfrm_ysyfcs::find);
    connect(cs::AddCommandButton(search, QStringLiteral("返回"), this), &QPushButton::clicked, this, &Tfrm_ysyfcs::goBack);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grid_, 1);
    resize(900, 480);
    load();
}

QPushButton* Tfrm_ysyfcs::button(const QString& text) const { return cs::FindCommandButton(this, text); }

// levels_ is a stack of group codes; its last entry is the group listed now.
QString Tfrm_ysyfcs::currentParent() const { return levels_.isEmpty() ? kTop : levels_.last(); }

// Reads the ID of the current row of shown_, which find uses to keep the cursor on the same party.
int Tfrm_ysyfcs::currentPartyId() const { return shown_.fieldValue(QStringLiteral("ID")).toInt(); }

void Tfrm_ysyfcs::load(int currentId)
{
    // all_ holds the whole list of the current group, and showRows filters it into shown_.
    all_ = cs::OpeningBalanceList(Tdm::current(), kind_, currentParent());
    showRows(currentId);
}

void Tfrm_ysyfcs::showRows(int currentId)
{
    // The keyword looks at two fields at once, so the rows shown are a copy.
    shown_ = cs::DataSet();
    shown_.setFields(all_.fields());
    // A case-insensitive substring match on dw_no or dw_mc, so the keyword "ab" matches a dw_no of
    // "XAB01"; an empty keyword keeps every row.
    const QString k = keyword_.toLower();
    for (int r = 0; r < all_.recordCount(); ++r) {
        if (!k.isEmpty() && !all_.value(r, QStringLiteral("dw_no")).toString().toLower().contains(k)
            && !all_.value(r, QStringLiteral("dw_mc")).toString().toLower().contains(k))
            continue;
        shown_.appendRow(all_.row(r));
    }
    // The wanted party stays current if it is still shown; otherwise the first row becomes
    // current, or -1 when nothing passes the filter.
    const int row = currentId > 0 ? shown_.locate(QStringLiteral("ID"), currentId) : -1;
    shown_.setCurrent(row >= 0 ? row : (shown_.recordCount() > 0 ? 0 : -1));
    // shown_ is rebuilt on each call, so it is handed to the grid again.
    grid_->setDataSet(&shown_);
    if (shown_.current() >= 0)
        grid_->view()->setCurrentIndex(grid_->model()->index(shown_.current(), 0));
}

void Tfrm_ysyfcs::find()
{
    // The filter is applied to the rows already loaded, without reading again, and keeps the same
    // party current if it still matches.
    keyword_ = keywordEdit_->text().trimmed();
    showRows(currentPartyId());
}

void Tfrm_ysyfcs::goBack()
{
    keyword_.clear();
    if (levels_.isEmpty()) {
        reject();
        return;
    }
    levels_.pop_back();
    cs::runCommand([this] { load(); });
}

void Tfrm_ysyfcs::openRow(int row)
{
    if (row < 0 || row >= shown_.recordCount())
        return;
    // A "*" in dw_SFXJ marks a group row; opening it lists the group whose code is in dw_bcbm.
    if (shown_.value(row, QStringLiteral("dw_SFXJ")).toString().trimmed() == QLatin1String("*")) {
        if (levels_.size() >= kMaxLevels)
            return;
        levels_.push_back(shown_.value(row, QStringLiteral("dw_bcbm")).toString().trimmed());
        keyword_.clear();
        // If loading the group fails, the level just pushed is removed again so levels_ still
        // matches the rows in all_.
        if (!cs::runCommand([this] { load(); }))
            levels_.pop_back();
        return;
    }
    // An ordinary row opens the entry box filled with its zjje as receivable and jsje as payable.
    const int id = shown_.value(row, QStringLiteral("ID")).toInt();
    OpeningBalanceBox box(id, shown_.value(row, QStringLiteral("dw_mc")).toString(), shown_.value(row, QStringLiteral("zjje")).toDouble(),
                          shown_.value(row, QStringLiteral("jsje")).toDouble(), this);
    // A cancelled box leaves the list as it is; a confirmed one reloads it with the same party
    // current.
    if (box.exec() != QDialog::Accepted)
        return;
    cs::runCommand([this, id] { load(id); });
}
