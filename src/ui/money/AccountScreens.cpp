// Screens: Tfrm_zkinfo, Tfrm_zkdj, Tfrm_zkye, Tfrm_zkyemx, Tfrm_yhcs.
#include "ui/money/AccountScreens.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/Accounts.h"
#include "ui/document/OpenDocument.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");
// Thousands separators with two decimals, shared by every amount column in this file.
const QString kAmount = QStringLiteral("#,##0.00");

// Installs on owner a layout with the grid on the left, taking all extra width, and the buttons on
// the right. The stretch is added last, so it keeps the buttons at the top.
QHBoxLayout* besideButtons(QWidget* owner, TGrid* grid, QVBoxLayout* buttons)
{
    buttons->addStretch();
    auto* layout = new QHBoxLayout(owner);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return layout;
}

void toLastRow(TGrid* grid, cs::DataSet& rows)
{
    if (rows.recordCount() == 0)
        return;
    // Every row is fetched before moving, so the last index is the real end of the result. An
    // empty set returns early and is left alone.
    rows.fetchAll();
    const int last = rows.recordCount() - 1;
    // Both the data set and the view are moved, so fieldValue and the visible selection agree.
    rows.setCurrent(last);
    grid->view()->setCurrentIndex(grid->model()->index(last, 0));
}

} // namespace

// --- 银行资料 -------------------------------------------------------------

Tfrm_zkinfo::Tfrm_zkinfo(bool mayChange, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("银行资料"));
    grid_ = new TGrid(this);
    grid_->setColumns({{.field = QStringLiteral("ID"), .title = QStringLiteral("ID"), .width = 50},
                       {.field = QStringLiteral("zk_mc"), .title = QStringLiteral("银行名称"), .width = 200}});
    load();
    auto* buttons = new QVBoxLayout;
    // Each button is bound to a member. With mayChange false they stay disabled, and the
    // double-click edit below is not connected.
    const std::pair<QString, void (Tfrm_zkinfo::*)()> commands[] = {
        {QStringLiteral("新增.&A"), &Tfrm_zkinfo::addAccount},
        {QStringLiteral("编辑.&E"), &Tfrm_zkinfo::editAccount},
        {QStringLiteral("删除"), &Tfrm_zkinfo::deleteAccount},
    };
    for (const auto& [text, run] : commands) {
        QPushButton* b = cs::AddCommandButton(buttons, text, this);
        b->setEnabled(mayChange);
        connect(b, &QPushButton::clicked, this, run);
    }
    buttons->addSpacing(12);
    connect(cs::AddCommandButton(buttons, QStringLiteral("返回"), this), &QPushButton::clicked, this, &QDialog::reject);
    if (mayChange)
        connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_zkinfo::editAccount);
    besideButtons(this, grid_, buttons);
    resize(420, 360);
}

QPushButton* Tfrm_zkinfo::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_zkinfo::load()
{
    // Reopens the list and rebinds the grid. It runs again from edit's callback after the card is
    // used.
    TWEXTOOL(Tdm::current()).OpenSql(rows_, cs::AccountListSql());
    grid_->setDataSet(&rows_);
}

void Tfrm_zkinfo::edit(int id)
{
    // Opens the card for id, which is 0 for a new account. The second callback reloads the list
    // and selects the row whose ID it receives, so a new account saved as 7 becomes the current
    // row.
    cs::EditInCard<Tfrm_zkdj>([&] { return std::make_unique<Tfrm_zkdj>(id, this); },
                              [&](int saved) {
                                  load();
                                  cs::SelectRowByKey(grid_, rows_, QStringLiteral("ID"), saved);
                              });
}

void Tfrm_zkinfo::addAccount() { edit(0); }

void Tfrm_zkinfo::editAccount()
{
    // Uses the current row's ID. No row, or an ID of 0 or less, does nothing.
    if (const int id = rows_.fieldValue(QStringLiteral("ID")).toInt(); id > 0)
        edit(id);
}

void Tfrm_zkinfo::deleteAccount()
{
    const int id = rows_.fieldValue(QStringLiteral("ID")).toInt();
    if (id <= 0)
        return;
    // DeleteCurrentRow gets the confirmation text and the delete as a callback, which captures id
    // by value.
    cs::DeleteCurrentRow(grid_, rows_, QStringLiteral("删除当前记录吗"), [id] { cs::DeleteAccount(Tdm::current(), id); });
}

Tfrm_zkdj::Tfrm_zkdj(int id, QWidget* parent) : QDialog(parent), id_(id)
{
    setWindowTitle(QStringLiteral("银行资料"));
    name_ = new QLineEdit(this);
    name_->setMaxLength(20);
    auto* form = new QFormLayout;
    // The number shown is the ID. A new account shows it empty.
    form->addRow(QStringLiteral("编号："), new QLabel(id > 0 ? QString::number(id) : QString(), this));
    form->addRow(QStringLiteral("账户名称："), name_);
    // The name is read outside runCommand, so a failing read throws out of the constructor.
    if (id > 0)
        name_->setText(cs::AccountName(Tdm::current(), id));
    auto* row = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    connect(save, &QPushButton::clicked, this, &Tfrm_zkdj::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
}

void Tfrm_zkdj::save()
{
    // SaveAccount gets id_ (0 for a new account) and the untrimmed name, and returns the ID that
    // savedId() then reports. On failure the card stays open.
    if (!cs::runCommand([&] { savedId_ = cs::SaveAccount(Tdm::current(), id_, name_->text()); }))
        return;
    cs::messages().info(QStringLiteral("保存成功"), kCaption);
    accept();
}

// --- 账户余额 -------------------------------------------------------------

Tfrm_zkye::Tfrm_zkye(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("账户余额"));
    grid_ = new TGrid(this);
    grid_->setColumns({{.field = QStringLiteral("ID"), .title = QStringLiteral("ID"), .width = 50},
                       {.field = QStringLiteral("zk_mc"), .title = QStringLiteral("账户名称"), .width = 200},
                       {.field = QStringLiteral("zhye"), .title = QStringLiteral("余额"), .width = 120, .tag = 1, .format = kAmount}});
    // The footer totals the amount columns. Here that is the balance column.
    grid_->EnableFooterSums();
    TWEXTOOL(Tdm::current()).OpenSql(rows_, cs::AccountBalancesSql());
    grid_->setDataSet(&rows_);
    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("明细账"), this), &QPushButton::clicked, this, &Tfrm_zkye::showDetail);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_zkye::showDetail);
    besideButtons(this, grid_, buttons);
    resize(480, 360);
}

QPushButton* Tfrm_zkye::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_zkye::showDetail()
{
    const int id = rows_.fieldValue(QStringLiteral("ID")).toInt();
    if (id <= 0)
        return;
    std::unique_ptr<Tfrm_zkyemx> detail;
    // The detail is built inside runCommand because its constructor reads the account's rows and
    // throws on failure. It then runs modally and is destroyed on return.
    if (cs::runCommand([&] { detail = std::make_unique<Tfrm_zkyemx>(id, this); }))
        detail->exec();
}

void Tfrm_zkye::done(int result)
{
    // closed_ makes any second call return at once. A top-level window ends as a dialog; otherwise
    // the screen is a child widget and is closed through CloseHostedScreen.
    if (closed_)
        return;
    closed_ = true;
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}

// --- 账户明细 -------------------------------------------------------------

Tfrm_zkyemx::Tfrm_zkyemx(int accountId, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("账户明细"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("djbh"), .title = QStringLiteral("单据编号"), .width = 120},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("登记日期"), .width = 90},
        {.field = QStringLiteral("zy"), .title = QStringLiteral("摘要"), .width = 180},
        {.field = QStringLiteral("zjje"), .title = QStringLiteral("增加金额"), .width = 100, .format = kAmount},
        {.field = QStringLiteral("jsje"), .title = QStringLiteral("减少金额"), .width = 100, .format = kAmount},
        {.field = QStringLiteral("ye"), .title = QStringLiteral("余额"), .width = 110, .format = kAmount},
    });
    // One ordered statement with the running balance as a window sum; the
    // whole account is read, as the cursor starts on its last row.
    TWEXTOOL(Tdm::current()).OpenSql(rows_, cs::AccountDetailSql(), {accountId});
    grid_->setDataSet(&rows_);
    // The cursor starts on the last row, whose 余额 is the account's final running balance.
    toLastRow(grid_, rows_);
    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("调阅单据"), this), &QPushButton::clicked, this, &Tfrm_zkyemx::openSource);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_zkyemx::openSource);
    besideButtons(this, grid_, buttons);
    resize(820, 460);
}

QPushButton* Tfrm_zkyemx::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_zkyemx::openSource()
{
    // With no current row there is nothing to open.
    if (rows_.current() < 0)
        return;
    const int kind = rows_.fieldValue(QStringLiteral("djlx")).toInt();
    const int djid = rows_.fieldValue(QStringLiteral("djid")).toInt();
    if (kind == cs::code(cs::DocType::OpeningBalance))
        return;
    int id = 0;
    // LedgerRowDocument maps the row's kind and djid to the ID of the document to open. A failed
    // lookup opens nothing.
    if (!cs::runCommand([&] { id = cs::LedgerRowDocument(Tdm::current(), kind, djid); }))
        return;
    cs::OpenDocument(kind, id, cs::kViewMode);
}

// --- 银行初始化 -----------------------------------------------------------

Tfrm_yhcs::Tfrm_yhcs(bool mayChange, QWidget* parent) : QDialog(parent), mayChange_(mayChange)
{
    setWindowTitle(QStringLiteral("银行初始化"));
    grid_ = new TGrid(this);
    grid_->setColumns({{.field = QStringLiteral("ID"), .title = QStringLiteral("ID"), .width = 50},
                       {.field = QStringLiteral("zk_mc"), .title = QStringLiteral("银行名称"), .width = 200},
                       {.field = QStringLiteral("zjje"),
                        .title = QStringLiteral("初始余额"),
                        .width = 120,
                        .tag = 1,
                        .readOnly = !mayChange,
                        .format = kAmount}});
    grid_->EnableFooterSums();
    load();
    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("保存"), this), &QPushButton::clicked, this, &Tfrm_yhcs::save);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    besideButtons(this, grid_, buttons);
    resize(480, 360);
}

void Tfrm_yhcs::load()
{
    TWEXTOOL(Tdm::current()).OpenSql(rows_, cs::OpeningBankBalancesSql());
    grid_->setDataSet(&rows_);
}

void Tfrm_yhcs::save()
{
    if (!mayChange_) {
        cs::messages().info(QStringLiteral("无此权限"), kCaption);
        return;
    }
    // commitEdit runs first, so an amount still in the cell editor reaches rows_ before the rows
    // are read.
    grid_->commitEdit();
    QVector<cs::OpeningBankBalance> balances;
    // Every row is sent as an ID/amount pair, including rows left at zero.
    for (int r = 0; r < rows_.recordCount(); ++r)
        balances.push_back({rows_.value(r, QStringLiteral("ID")).toInt(), rows_.value(r, QStringLiteral("zjje")).toDouble()});
    // The balances are saved with the server's date, not the local clock.
    if (!cs::runCommand([&] { cs::SaveOpeningBankBalances(Tdm::current(), balances, TWEXTOOL(Tdm::current()).ServerDate()); }))
        return;
    cs::messages().info(QStringLiteral("保存成功!!!"), kCaption);
}
