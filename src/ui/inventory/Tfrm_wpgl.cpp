/*
 * Builds the item management screen: a category tree beside a paged item grid, with a find panel
 * above the grid and a context menu on it. What the grid lists is decided by four fields: node_,
 * filterField_, filterText_ and filterEverywhere_. load() packs them into a cs::ItemListFilter,
 * opens the paged data set and binds it to the grid. Every path that changes the list (a tree
 * selection, the filter, a double click on a category row) therefore sets those fields first and
 * then calls load(). reloadAt() and locate() fetch further pages when the row they need has not
 * been read yet. Column settings are applied on construction and saved in closeEvent().
 */
#include "ui/inventory/Tfrm_wpgl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/ItemLists.h"
#include "core/base/CellText.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Session.h"
#include "ui/inventory/ItemTree.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

// One key serves three places: applying the settings, saving them on close, and the menu's column
// settings action. Changing it in one place orphans the saved layouts.
const QString Tfrm_wpgl::kSettingsName = QStringLiteral("frm_wpgl");

Tfrm_wpgl::Tfrm_wpgl(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物品管理"));

    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物品编号"), .width = 100},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物品名称"), .width = 160},
        {.field = QStringLiteral("WP_GG"), .title = QStringLiteral("规格"), .width = 90},
        {.field = QStringLiteral("WP_XH"), .title = QStringLiteral("型号"), .width = 90},
        {.field = QStringLiteral("WP_JLDW"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("wp_lx"), .title = QStringLiteral("物品类型"), .width = 70},
        {.field = QStringLiteral("wp_sx"), .title = QStringLiteral("物品属性"), .width = 70},
        {.field = QStringLiteral("WP_LSJG"), .title = QStringLiteral("售价"), .width = 70, .format = cs::PriceFormat()},
        {.field = QStringLiteral("wp_cgdj"), .title = QStringLiteral("采购价"), .width = 70, .format = cs::PriceFormat()},
        {.field = QStringLiteral("kcsl"), .title = QStringLiteral("库存数"), .width = 70, .format = QStringLiteral("0.####")},
        {.field = QStringLiteral("wp_aqkc"), .title = QStringLiteral("安全库存"), .width = 70, .format = QStringLiteral("0.##")},
        {.field = QStringLiteral("wp_qy"), .title = QStringLiteral("区域"), .width = 80},
        {.field = QStringLiteral("wp_cgy"), .title = QStringLiteral("采购员"), .width = 70},
        {.field = QStringLiteral("wp_cplb"), .title = QStringLiteral("物料类别"), .width = 80},
        {.field = QStringLiteral("wp_hwh"), .title = QStringLiteral("货位号"), .width = 70},
        {.field = QStringLiteral("wp_zjm"), .title = QStringLiteral("助记码"), .width = 80},
        {.field = QStringLiteral("WP_TYF"), .title = QStringLiteral("是否停用"), .width = 60, .check = true},
        {.field = QStringLiteral("WP_BZ"), .title = QStringLiteral("产品描述"), .width = 150},
        {.field = QStringLiteral("WP_WBM"), .title = QStringLiteral("外部编码"), .width = 80},
        {.field = QStringLiteral("wp_sl"), .title = QStringLiteral("数量"), .width = 60, .format = QStringLiteral("0.##")},
        {.field = QStringLiteral("WP_SFXJ"), .title = QStringLiteral("分类"), .width = 40},
    });
    // Applied after setColumns() so the stored settings find the columns they name; they are kept
    // per operator name.
    ApplyColumnSettings(kSettingsName, cs::CurrentSession().operatorName, grid_);
    status_ = new QLabel(this);

    auto* findPanel = new QWidget(this);
    buildFindPanel(findPanel);
    buildMenu();

    auto* buttons = new QHBoxLayout;
    // autoDefault is off so that, when this screen sits inside a dialog, Enter in the find text
    // runs only the filter and does not also press one of these buttons.
    const auto addButton = [&](const QString& text, void (Tfrm_wpgl::*command)()) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("新增.&A"), &Tfrm_wpgl::addItem);
    addButton(QStringLiteral("分类新增"), &Tfrm_wpgl::addCategory);
    addButton(QStringLiteral("编辑.&E"), &Tfrm_wpgl::editItem);
    addButton(QStringLiteral("删除"), &Tfrm_wpgl::deleteItem);
    addButton(QStringLiteral("退出.&Q"), &Tfrm_wpgl::quit);
    buttons->addStretch();

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(findPanel);
    rightLayout->addWidget(grid_, 1);
    rightLayout->addWidget(status_);
    auto* split = new QSplitter(this);
    split->addWidget(tree_);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    // The node is null while the tree is being emptied or rebuilt, and then there is nothing to
    // list.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            showNode(node);
    });
    // A click on the node already shown lists it again (without a find filter).
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        // Without a filter, the node already shown is listed as it is, so no reload is needed; a
        // click on another node arrives through currentItemChanged instead.
        if (cs::TreeNodeKey(node) == node_ && (!filterField_.isEmpty() || filterEverywhere_))
            showNode(node);
    });
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    connect(grid_, &TGrid::currentRecordChanged, this, &Tfrm_wpgl::updateStatus);
    // Each page fetched inserts rows, so the count and the "+" mark in the status follow the
    // paging.
    connect(grid_->model(), &QAbstractItemModel::rowsInserted, this, &Tfrm_wpgl::updateStatus);

    // The tree is built before load(), which lists node_; node_ starts at the top code "00000".
    cs::BuildItemTree(tree_);
    load();
    resize(960, 600);
}

void Tfrm_wpgl::buildFindPanel(QWidget* panel)
{
    searchField_ = new QComboBox(panel);
    // The item data (a field name), not the caption, becomes filterField_ and is also what
    // locate() looks up with fieldIndex.
    searchField_->addItem(QStringLiteral("物品编号"), QStringLiteral("wp_no"));
    searchField_->addItem(QStringLiteral("物品名称"), QStringLiteral("wp_mc"));
    searchField_->addItem(QStringLiteral("规格"), QStringLiteral("wp_gg"));
    searchField_->addItem(QStringLiteral("型号"), QStringLiteral("wp_xh"));
    searchText_ = new QLineEdit(panel);
    searchText_->setMaxLength(40);
    auto* locate = new QPushButton(QStringLiteral("定位"), panel);
    auto* filter = new QPushButton(QStringLiteral("过滤"), panel);
    for (QPushButton* b : {locate, filter})
        b->setAutoDefault(false);
    everywhere_ = new QCheckBox(QStringLiteral("所有范围内"), panel);
    connect(locate, &QPushButton::clicked, this, &Tfrm_wpgl::locate);
    connect(filter, &QPushButton::clicked, this, &Tfrm_wpgl::filter);
    // Enter in the text filters; locating needs the "定位" button.
    connect(searchText_, &QLineEdit::returnPressed, this, &Tfrm_wpgl::filter);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("查找字段："), panel));
    row->addWidget(searchField_);
    row->addWidget(new QLabel(QStringLiteral("内容："), panel));
    row->addWidget(searchText_, 1);
    row->addWidget(locate);
    row->addWidget(filter);
    row->addWidget(everywhere_);
}

void Tfrm_wpgl::buildMenu()
{
    menu_ = new QMenu(this);
    // Takes either a member function or a lambda, because connect accepts both as the receiver's
    // slot.
    const auto add = [this](const QString& text, auto command) { connect(menu_->addAction(text), &QAction::triggered, this, command); };
    add(QStringLiteral("打印"), [this] { PrintGrid(grid_, QStringLiteral("物品资料打印")); });
    add(QStringLiteral("导出Excel"), [this] { ExportGridToExcel(grid_); });
    add(QStringLiteral("导入Excel"), &Tfrm_wpgl::importExcel);
    menu_->addSeparator();
    add(QStringLiteral("剪切"), &Tfrm_wpgl::cut);
    add(QStringLiteral("粘贴"), &Tfrm_wpgl::paste);
    menu_->addSeparator();
    add(QStringLiteral("批量类型更新"), &Tfrm_wpgl::updateTypes);
    add(QStringLiteral("批量删除"), &Tfrm_wpgl::deleteSelected);
    add(QStringLiteral("批量设置安全库存"), &Tfrm_wpgl::setSafetyStock);
    menu_->addSeparator();
    add(QStringLiteral("生产模块"), &Tfrm_wpgl::openComposition);
    add(QStringLiteral("修复代码"), &Tfrm_wpgl::repairMarks);
    menu_->addSeparator();
    AddColumnSettingsAction(menu_, kSettingsName, grid_);
    // CustomContextMenu makes the view emit customContextMenuRequested; the position it reports is
    // in viewport coordinates, hence the mapping through viewport().
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->view()->viewport()->mapToGlobal(at)); });
}

// The match is on the exact text, accelerator included (e.g. "新增.&A"). The find panel's buttons
// are children too, so they are found. The first match wins, and nullptr is returned when none
// matches.
QPushButton* Tfrm_wpgl::button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Searches only the menu's own top-level actions, which include the column settings action added
// last.
QAction* Tfrm_wpgl::menuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Reads the current row of items_; with no current row the value converts to 0.
int Tfrm_wpgl::currentItemId() const { return items_.fieldValue(QStringLiteral("ID")).toInt(); }

void Tfrm_wpgl::load()
{
    cs::ItemListFilter f;
    f.parentCode = node_;
    f.field = filterField_;
    f.text = filterText_;
    f.everywhere = filterEverywhere_;
    // The statement depends on the current operator as well as the filter; the text is passed as a
    // bound parameter, not spliced into the SQL.
    const cs::BoundStatement s = cs::ItemListSql(f, cs::CurrentOperator());
    // Only the first page is read here; later pages arrive through the grid model's fetchMore.
    items_.openPaged(Tdm::current().adoc, s.sql, s.params);
    // Rebinding after reopening makes the grid pick up the new rows and fields.
    grid_->setDataSet(&items_);
    updateStatus();
}

void Tfrm_wpgl::reloadAt(int itemId)
{
    load();
    // Searches the rows read so far, then fetches one page per round until the ID appears or
    // nothing is left. An item on the third page takes two rounds.
    int row = itemId > 0 ? items_.locate(QStringLiteral("ID"), itemId) : -1;
    while (row < 0 && itemId > 0 && items_.canFetchMore()) {
        grid_->model()->fetchMore({});
        row = items_.locate(QStringLiteral("ID"), itemId);
    }
    // For ID 0, or an ID not found, every page is read so that the last row is truly the last.
    if (row < 0) {
        grid_->model()->fetchAll();
        row = items_.recordCount() - 1;
    }
    // An empty list leaves row at -1, and no row is made current.
    if (row >= 0) {
        items_.setCurrent(row);
        // Refreshed before scrolling so the view's currentIndex already points at the new current
        // row.
        grid_->refresh();
        grid_->view()->scrollTo(grid_->view()->currentIndex());
    }
    updateStatus();
}

void Tfrm_wpgl::updateStatus()
{
    QString text;
    TWEXTOOL::RecordPositionText(items_, text);
    // The count of a list still being read is a lower bound.
    if (items_.canFetchMore())
        text.replace(QStringLiteral("】"), QStringLiteral("+】"));
    // Filled by RecordPositionText from the data set's position and count.
    status_->setText(text);
}

void Tfrm_wpgl::showNode(QTreeWidgetItem* node)
{
    // Children are loaded before node_ and the filter are touched, so a failed child read leaves
    // the listed node and the filter as they were.
    cs::runCommand([&] {
        cs::LoadItemTreeChildren(tree_, node);
        node->setExpanded(true);
        node_ = cs::TreeNodeKey(node);
        // Clearing the find state makes a chosen node always list all of its items.
        filterField_.clear();
        filterText_.clear();
        filterEverywhere_ = false;
        load();
    });
}

void Tfrm_wpgl::rebuildTree()
{
    cs::runCommand([this] {
        cs::BuildItemTree(tree_);
        // Selecting a node below the top lists it; the top is current already.
        QTreeWidgetItem* node = cs::SelectItemTreeNode(tree_, node_);
        // A null result means the old node no longer exists; the top node is then listed.
        if (!node || !node->parent())
            showNode(tree_->topLevelItem(0));
    });
}

void Tfrm_wpgl::openRow(int row)
{
    // Guards against the double click on an empty area (-1) and against stale rows.
    if (row < 0 || row >= items_.recordCount())
        return;
    items_.setCurrent(row);
    // "*" in WP_SFXJ marks a category row; any other row opens its card.
    if (items_.value(row, QStringLiteral("WP_SFXJ")).toString().trimmed() != QLatin1String("*")) {
        editItem();
        return;
    }
    // WP_CCBM is the code the category's tree node is keyed by.
    const QString code = items_.value(row, QStringLiteral("WP_CCBM")).toString().trimmed();
    cs::runCommand([&] {
        // Selecting the node lists it; a category the tree does not show is listed all the same.
        if (!cs::SelectItemTreeNode(tree_, code)) {
            node_ = code;
            load();
        }
    });
}

void Tfrm_wpgl::filter()
{
    const QString text = searchText_->text().trimmed();
    // Empty text clears the field, so no text filter applies; a ticked "所有范围内" then still lists
    // items from all nodes.
    filterField_ = text.isEmpty() ? QString() : searchField_->currentData().toString();
    filterText_ = text;
    filterEverywhere_ = everywhere_->isChecked();
    cs::runCommand([this] { load(); });
}

void Tfrm_wpgl::locate()
{
    const QString text = searchText_->text().trimmed();
    if (text.isEmpty())
        return;
    // With "所有范围内" ticked, the whole unfiltered list is read first, unless it is already what is
    // listed. Otherwise only the rows listed now, including any filter, are searched.
    if (everywhere_->isChecked() && !(filterEverywhere_ && filterField_.isEmpty())) {
        filterField_.clear();
        filterText_.clear();
        filterEverywhere_ = true;
        // A failed reload ends the search, leaving the list as load() left it.
        if (!cs::runCommand([this] { load(); }))
            return;
    }
    // A field missing from the data set gives -1, and the loop below does not run.
    const int f = items_.fieldIndex(searchField_->currentData().toString());
    // When r reaches the rows read so far, one more page is fetched and the scan goes on from r. A
    // match on the third page costs two fetches; the search ends when no page is left.
    for (int r = 0; f >= 0; ++r) {
        if (r == items_.recordCount()) {
            if (!items_.canFetchMore())
                return;
            grid_->model()->fetchMore({});
        }
        // The search starts at row 0 each time, so pressing "定位" again finds the same row. The
        // match is a case-insensitive substring test on the cell's text, with an empty fallback.
        if (cs::CellText(items_.value(r, f), QString()).contains(text, Qt::CaseInsensitive)) {
            items_.setCurrent(r);
            grid_->refresh();
            grid_->view()->scrollTo(grid_->view()->currentIndex());
            updateStatus();
            return;
        }
    }
}

void Tfrm_wpgl::quit()
{
    // closeEvent() always accepts, so the signal follows every press; a host dialog connects it to
    // accept().
    if (close())
        Q_EMIT closeRequested();
}

void Tfrm_wpgl::closeEvent(QCloseEvent* event)
{
    // Saved on every close; the hosting dialog in Tfrm_wpxz calls close() after exec so this still
    // runs.
    SaveColumnSettings(kSettingsName, grid_);
    event->accept();
}
