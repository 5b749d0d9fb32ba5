/*
 * Builds the value-list screen: a tree of list names on the left, the grid of the chosen list's
 * rows in the middle and a column of command buttons on the right. showList reloads values_ from
 * Tdm::current() and points the grid at it, so every add, edit or delete ends in a fresh showList.
 * edit opens the card Tfrm_jbzldj and, after a save, reloads the current list and selects the
 * saved id. In picker mode the tree is hidden, the screen stays on the list it was given, and a
 * double click or 选中 stores the current SVALUE in chosen_ and accepts.
 */
#include "ui/inventory/Tfrm_jbzl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/inventory/ValueListCommands.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/inventory/Tfrm_jbzldj.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// The lists the tree offers; the screen starts on the list "规格".
const QStringList kTreeLists = {QStringLiteral("计量单位"), QStringLiteral("区域"), QStringLiteral("采购员"), QStringLiteral("物料类别")};
// It is not one of kTreeLists, so no tree node matches it until the user clicks one.
const QString kFirstList = QStringLiteral("规格");

} // namespace

// picker_ is set before the body runs because the tree's visibility, the first list shown, the
// extra 选中 button, double-click handling and the size all depend on it.
Tfrm_jbzl::Tfrm_jbzl(const QString& pickList, QWidget* parent) : QDialog(parent), picker_(!pickList.isEmpty())
{
    setWindowTitle(QStringLiteral("基本资料"));
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    for (const QString& list : kTreeLists)
        cs::AddTreeChild(tree_, nullptr, list, list);
    tree_->setVisible(!picker_);
    // A click shows the clicked list, and so do the arrow keys once a node
    // is current; the node the tree makes current by itself when it first
    // takes the focus (no previous node) must not replace the first list.
    const auto follow = [this](QTreeWidgetItem* node) {
        // A click on a new node fires both itemClicked and currentItemChanged; the first reloads,
        // and the second sees list_ already equal to the key and skips.
        if (node && cs::TreeNodeKey(node) != list_)
            cs::runCommand([&] { showList(cs::TreeNodeKey(node)); });
    };
    connect(tree_, &QTreeWidget::itemClicked, this, follow);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [follow](QTreeWidgetItem* node, QTreeWidgetItem* previous) {
        if (previous)
            follow(node);
    });

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("SVALUE"), .title = QStringLiteral("摘要"), .width = 180},
        {.field = QStringLiteral("ZDLX"), .title = QStringLiteral("类型"), .width = 90},
    });
    // A failing read throws out of the constructor here, before any button exists.
    showList(picker_ ? pickList : kFirstList);

    auto* buttons = new QVBoxLayout;
    if (picker_)
        connect(cs::AddCommandButton(buttons, QStringLiteral("选中"), this), &QPushButton::clicked, this, &Tfrm_jbzl::choose);
    connect(cs::AddCommandButton(buttons, QStringLiteral("新增.&A"), this), &QPushButton::clicked, this, &Tfrm_jbzl::addValue);
    connect(cs::AddCommandButton(buttons, QStringLiteral("编辑.&E"), this), &QPushButton::clicked, this, &Tfrm_jbzl::editValue);
    connect(cs::AddCommandButton(buttons, QStringLiteral("删除"), this), &QPushButton::clicked, this, &Tfrm_jbzl::deleteValue);
    buttons->addSpacing(12);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    connect(grid_->view(), &QTableView::doubleClicked, this, [this] {
        if (picker_)
            choose();
        else
            editValue();
    });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    tree_->setMaximumWidth(140);
    grid_->view()->setFocus();
    // The picker has no tree, so it opens narrower.
    resize(picker_ ? 420 : 560, 380);
}

void Tfrm_jbzl::open(QWidget* parent)
{
    // Built inside runCommand because the constructor reads the database and may throw; exec runs
    // only when construction succeeded.
    std::unique_ptr<Tfrm_jbzl> screen;
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_jbzl>(QString(), parent); }))
        screen->exec();
}

QPushButton* Tfrm_jbzl::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_jbzl::showList(const QString& list)
{
    values_ = cs::ValueListRows(Tdm::current(), list);
    list_ = list;
    grid_->setDataSet(&values_);
}

bool Tfrm_jbzl::select(int id) { return cs::SelectRowByKey(grid_, values_, QStringLiteral("ID"), id); }

int Tfrm_jbzl::currentId() const { return values_.fieldValue(QStringLiteral("ID")).toInt(); }

void Tfrm_jbzl::edit(int id)
{
    // The factory makes the card for id (0 for a new value) in list_; the second callback gets the
    // saved id, reloads the list so a new value appears, and moves the grid onto it.
    cs::EditInCard<Tfrm_jbzldj>([&] { return std::make_unique<Tfrm_jbzldj>(id, list_, this); },
                                [&](int saved) {
                                    showList(list_);
                                    select(saved);
                                });
}

void Tfrm_jbzl::addValue() { edit(0); }

void Tfrm_jbzl::editValue()
{
    // An id of 0 or below means no usable row, so edit does nothing then; deleteValue and choose
    // use the same guard.
    if (const int id = currentId(); id > 0)
        edit(id);
}

void Tfrm_jbzl::deleteValue()
{
    const int id = currentId();
    if (id <= 0)
        return;
    cs::DeleteCurrentRow(grid_, values_, QStringLiteral("删除当前记录吗"), [id] { cs::DeleteValueListEntry(Tdm::current(), id); });
}

void Tfrm_jbzl::choose()
{
    if (currentId() <= 0)
        return;
    // chosen_ is set before accept so the caller can read it once exec returns.
    chosen_ = values_.fieldValue(QStringLiteral("SVALUE")).toString();
    accept();
}
