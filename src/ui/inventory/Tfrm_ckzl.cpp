/*
 * Shows the warehouses in a TGrid with a column of command buttons, either as the menu's list or
 * as a picker that returns a WarehouseChoice. load() reads the rows into warehouses_, which the
 * grid shows; only the document picker passes the current operator to the read. Adding and editing
 * go through the Tfrm_ckdj card in edit(), which reloads and reselects the saved row. choose()
 * copies the current row into chosen_ and accepts, and pick() returns that value after exec.
 */
#include "ui/inventory/Tfrm_ckzl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/inventory/Warehouses.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/inventory/Tfrm_ckdj.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

Tfrm_ckzl::Tfrm_ckzl(Use use, QWidget* parent) : QDialog(parent), use_(use)
{
    setWindowTitle(QStringLiteral("仓库资料"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("ID"), .title = QStringLiteral("ID"), .width = 40},
        {.field = QStringLiteral("CK_NO"), .title = QStringLiteral("仓库编号"), .width = 70},
        {.field = QStringLiteral("CK_MC"), .title = QStringLiteral("仓库名称"), .width = 140},
        {.field = QStringLiteral("CK_BZ"), .title = QStringLiteral("备注"), .width = 160},
        {.field = QStringLiteral("ck_jsf"), .title = QStringLiteral("计算仓"), .width = 60, .check = true},
    });
    load();

    auto* buttons = new QVBoxLayout;
    // Both picker uses get 选择, and in them a double click chooses the row instead of opening the
    // card.
    const bool picker = use_ != Use::List;
    if (picker)
        connect(cs::AddCommandButton(buttons, QStringLiteral("选择"), this), &QPushButton::clicked, this, &Tfrm_ckzl::choose);
    connect(cs::AddCommandButton(buttons, QStringLiteral("新增.&A"), this), &QPushButton::clicked, this, &Tfrm_ckzl::addWarehouse);
    connect(cs::AddCommandButton(buttons, QStringLiteral("编辑.&E"), this), &QPushButton::clicked, this, &Tfrm_ckzl::editWarehouse);
    connect(cs::AddCommandButton(buttons, QStringLiteral("删除"), this), &QPushButton::clicked, this, &Tfrm_ckzl::deleteWarehouse);
    buttons->addSpacing(12);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    connect(grid_->view(), &QTableView::doubleClicked, this, [this, picker] {
        if (picker)
            choose();
        else
            editWarehouse();
    });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

void Tfrm_ckzl::open(QWidget* parent)
{
    std::unique_ptr<Tfrm_ckzl> screen;
    // The constructor's read can throw, so construction runs inside runCommand; when it fails no
    // dialog is shown.
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_ckzl>(Use::List, parent); }))
        screen->exec();
}

std::optional<WarehouseChoice> Tfrm_ckzl::pick(QWidget* parent, bool forDocuments)
{
    std::unique_ptr<Tfrm_ckzl> screen;
    if (!cs::runCommand([&] { screen = std::make_unique<Tfrm_ckzl>(forDocuments ? Use::DocumentPicker : Use::Picker, parent); }))
        return std::nullopt;
    // Closing the window or pressing 退出 gives nullopt; only accept(), reached through choose(),
    // leads to a returned choice.
    if (screen->exec() != QDialog::Accepted)
        return std::nullopt;
    return screen->chosen();
}

QPushButton* Tfrm_ckzl::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_ckzl::load()
{
    // Use::DocumentPicker passes cs::CurrentOperator(); List and Picker pass nullptr.
    warehouses_ = cs::WarehouseList(Tdm::current(), use_ == Use::DocumentPicker ? cs::CurrentOperator() : nullptr);
    grid_->setDataSet(&warehouses_);
}

bool Tfrm_ckzl::select(int id) { return cs::SelectRowByKey(grid_, warehouses_, QStringLiteral("ID"), id); }

// Takes the ID of the data set's current row; the callers treat 0 or less as no row.
int Tfrm_ckzl::currentId() const { return warehouses_.fieldValue(QStringLiteral("ID")).toInt(); }

void Tfrm_ckzl::edit(int id)
{
    cs::EditInCard<Tfrm_ckdj>([&] { return std::make_unique<Tfrm_ckdj>(id, this); },
                              [&](int saved) {
                                  // The list is read again after a save so that the grid holds the
                                  // new or changed row, and then the saved id becomes current.
                                  load();
                                  select(saved);
                              });
}

void Tfrm_ckzl::addWarehouse() { edit(0); }

void Tfrm_ckzl::editWarehouse()
{
    if (const int id = currentId(); id > 0)
        edit(id);
}

void Tfrm_ckzl::deleteWarehouse()
{
    const int id = currentId();
    if (id <= 0)
        return;
    // The right 仓库资料.删除 is checked on every delete; without it runCommand returns false and no
    // confirmation is shown.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("仓库资料.删除")); }))
        return;
    cs::DeleteCurrentRow(grid_, warehouses_, QStringLiteral("确定删除当前记录吗"), [id] { cs::DeleteWarehouse(Tdm::current(), id); });
}

void Tfrm_ckzl::choose()
{
    if (currentId() <= 0)
        return;
    // The number is trimmed, as the card does; the name is taken as stored.
    chosen_ = WarehouseChoice{currentId(), warehouses_.fieldValue(QStringLiteral("CK_NO")).toString().trimmed(),
                              warehouses_.fieldValue(QStringLiteral("CK_MC")).toString()};
    accept();
}
