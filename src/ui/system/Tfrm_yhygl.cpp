/*
 * The operator list dialog: a grid over the DataSet operators_, read from Tdm::current(), with a
 * column of command buttons beside it. Every command works on the grid's current row through
 * operators_. Editing and deleting refuse the operator whose trimmed code is "00". After a card
 * dialog closes, the whole list is read again so the grid matches the database. Deleting only
 * drops the row from operators_ once the database delete has succeeded. When cs::runCommand
 * returns false, the command simply stops.
 */
#include "ui/system/Tfrm_yhygl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Operators.h"
#include "core/system/SystemQueries.h"
#include "ui/system/Tfrm_jbxxsq.h"
#include "ui/system/Tfrm_yhqx.h"
#include "ui/system/Tfrm_yhydj.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

Tfrm_yhygl::Tfrm_yhygl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("业务员管理"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("kh_no"), .title = QStringLiteral("编号"), .width = 60},
        {.field = QStringLiteral("kh_xm"), .title = QStringLiteral("业务员"), .width = 120},
        {.field = QStringLiteral("kh_lxdw"), .title = QStringLiteral("联系电话"), .width = 140},
        {.field = QStringLiteral("kh_isczy"), .title = QStringLiteral("是否操作员"), .width = 80, .check = true},
    });
    // This read can throw from the constructor; open() builds the dialog inside cs::runCommand so
    // that a failed read shows no screen.
    load();

    auto* buttons = new QVBoxLayout;
    // The lambda captures the layout by reference and is only used while the constructor runs.
    // setAutoDefault(false) keeps Enter from firing whichever command button has focus.
    const auto addButton = [&](const QString& text, void (Tfrm_yhygl::*command)()) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
    };
    // The "&" gives the Alt mnemonic and is part of the button text, so button() must be given
    // "新增.&A", not "新增.A".
    addButton(QStringLiteral("新增.&A"), &Tfrm_yhygl::addOperator);
    addButton(QStringLiteral("编辑.&E"), &Tfrm_yhygl::editOperator);
    addButton(QStringLiteral("删除.&D"), &Tfrm_yhygl::deleteOperator);
    addButton(QStringLiteral("权限"), &Tfrm_yhygl::editRights);
    addButton(QStringLiteral("基本信息授权"), &Tfrm_yhygl::editListRestriction);
    buttons->addSpacing(12);
    auto* print = new QPushButton(QStringLiteral("打印"), this);
    auto* excel = new QPushButton(QStringLiteral("导出EXCEL"), this);
    auto* quit = new QPushButton(QStringLiteral("退出.&Q"), this);
    for (QPushButton* b : {print, excel, quit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(print, &QPushButton::clicked, this, [this] { PrintGrid(grid_, QStringLiteral("业务员打印")); });
    connect(excel, &QPushButton::clicked, this, [this] { ExportGridToExcel(grid_); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(560, 400);
}

// The dialog lives in a unique_ptr, so it is deleted after exec() returns. exec() is skipped when
// construction fails.
void Tfrm_yhygl::open(QWidget* parent)
{
    std::unique_ptr<Tfrm_yhygl> screen;
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_yhygl>(parent); }))
        screen->exec();
}

// A linear search over all child push buttons for an exact text match, mnemonic included. It
// returns the first match, or nullptr.
QPushButton* Tfrm_yhygl::button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void Tfrm_yhygl::load()
{
    // The fresh read replaces the old rows, and the grid is bound to operators_ again so it shows
    // them. Callers that need a particular row set it afterwards.
    operators_ = cs::OperatorList(Tdm::current());
    grid_->setDataSet(&operators_);
}

bool Tfrm_yhygl::select(int autoid)
{
    // A negative row means no record has this autoid. The current row is then left as it was.
    const int row = operators_.locate(QStringLiteral("autoid"), autoid);
    if (row < 0)
        return false;
    operators_.setCurrent(row);
    grid_->refresh();
    return true;
}

int Tfrm_yhygl::currentId() const { return operators_.fieldValue(QStringLiteral("autoid")).toInt(); }

bool Tfrm_yhygl::currentIsAdministrator() const
{
    // The code is trimmed before comparing, so a padded "00 " still counts as the administrator.
    return operators_.fieldValue(QStringLiteral("kh_no")).toString().trimmed() == QLatin1String("00");
}

void Tfrm_yhygl::addOperator()
{
    std::unique_ptr<Tfrm_yhydj> card;
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_yhydj>(0, this); }))
        return;
    card->exec();
    // The card may have saved several operators: show them all, the newest last.
    cs::runCommand([this] {
        load();
        if (operators_.recordCount() > 0) {
            operators_.setCurrent(operators_.recordCount() - 1);
            grid_->refresh();
        }
    });
}

void Tfrm_yhygl::editOperator()
{
    const int id = currentId();
    // An id of 0 (an empty list) means there is nothing to edit.
    if (id <= 0)
        return;
    if (currentIsAdministrator()) {
        cs::messages().info(QStringLiteral("管理员不能编辑!!!"), kCaption);
        return;
    }
    std::unique_ptr<Tfrm_yhydj> card;
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_yhydj>(id, this); }))
        return;
    // A cancelled card changes nothing, so the list is only reread after an accept.
    if (card->exec() != QDialog::Accepted)
        return;
    cs::runCommand([&] {
        load();
        // Reselects the edited operator after the reread. If it is gone, select returns false and
        // the current row stays wherever load left it.
        select(id);
    });
}

void Tfrm_yhygl::deleteOperator()
{
    // This test comes first, so the administrator check never reads an empty list.
    if (operators_.recordCount() == 0) {
        cs::messages().info(QStringLiteral("没有要删除的记录"), kCaption);
        return;
    }
    if (currentIsAdministrator()) {
        cs::messages().info(QStringLiteral("管理员不能删除"), kCaption);
        return;
    }
    if (!TWEXTOOL::Confirm(QStringLiteral("是否删除当前记录"), 1))
        return;
    // Row and id are taken before the delete. If the delete throws, runCommand returns false and
    // the grid keeps the row.
    const int row = operators_.current();
    const int id = currentId();
    if (!cs::runCommand([id] { cs::DeleteOperator(Tdm::current(), id); }))
        return;
    operators_.removeRow(row);
    grid_->refresh();
    cs::messages().info(QStringLiteral("删除成功!!!"), kCaption);
}

void Tfrm_yhygl::editRights()
{
    // Nothing opens on an empty list, where currentId() is 0.
    if (const int id = currentId(); id > 0)
        Tfrm_yhqx::open(this, id);
}

void Tfrm_yhygl::editListRestriction()
{
    if (const int id = currentId(); id > 0)
        Tfrm_jbxxsq::open(this, id);
}
