/*
 * Builds the shared item pick dialog and runs its search and choice. The constructor lays out the
 * search row, the category tree and a TGrid bound to the items_ data set, connects the controls,
 * then fills the tree with cs::BuildItemTree. Selecting a tree node reads that node's
 * sub-categories and reruns search(). search() builds a filter from the tree, the text, the row
 * limit, the options and the check boxes, reopens items_ paged, and passes the current item's ID
 * to the virtual currentItemChanged hook. choose() collects IDs, reloads each item, and accepts
 * only when every item loads and none is a category; takeChosen() then moves the loaded items out.
 */
#include "ui/inventory/ItemPickDialog.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/ItemLists.h"
#include "core/system/CurrentOperator.h"
#include "ui/inventory/ItemTree.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Caption of the info boxes that choose() shows when it refuses a selection.
const QString kCaption = QStringLiteral("提示");

} // namespace

ItemPickDialog::ItemPickDialog(const ItemPickOptions& options, const QString& title, QWidget* parent) : QDialog(parent), options_(options)
{
    // A non-empty title in the options takes precedence over the title the subclass passes.
    setWindowTitle(options.title.isEmpty() ? title : options.title);

    searchEdit_ = new QLineEdit(this);
    searchEdit_->setMaxLength(40);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    rowLimit_ = new QSpinBox(this);
    // The minimum 0 is displayed as "全部" through the special value text, and search() passes the
    // box value to the filter's limit unchanged.
    rowLimit_->setRange(0, 1000000);
    rowLimit_->setSpecialValueText(QStringLiteral("全部"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查找内容："), this));
    top->addWidget(searchEdit_, 1);
    top->addWidget(find);
    top->addWidget(new QLabel(QStringLiteral("显示行数"), this));
    top->addWidget(rowLimit_);
    // This box exists only when a party is given, and it starts ticked in party mode. Toggling it
    // reruns the search. When there is no box, search() derives pricedOnly from the mode alone.
    if (options_.partyId > 0) {
        partyItems_ = new QCheckBox(QStringLiteral("只显示供应商设置的物料"), this);
        partyItems_->setChecked(options_.mode == kPickPartyItems);
        top->addWidget(partyItems_);
        connect(partyItems_, &QCheckBox::toggled, this, &ItemPickDialog::search);
    }
    // This box exists only in region mode. Ticking it makes search() drop the region condition.
    if (options_.mode == kPickRegionItems) {
        allItems_ = new QCheckBox(QStringLiteral("显示所有物料"), this);
        top->addWidget(allItems_);
        connect(allItems_, &QCheckBox::toggled, this, &ItemPickDialog::search);
    }

    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    grid_ = new TGrid(this);
    // The first column "gx" is the only editable one, shown as a check box. choose() reads it to
    // collect several items.
    grid_->setColumns({
        {.field = QStringLiteral("gx"), .title = QStringLiteral("供选"), .width = 40, .readOnly = false, .check = true},
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物品编号"), .width = 100},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物品名称"), .width = 160},
        {.field = QStringLiteral("WP_XH"), .title = QStringLiteral("型号"), .width = 90},
        {.field = QStringLiteral("WP_GG"), .title = QStringLiteral("规格"), .width = 90},
        {.field = QStringLiteral("WP_JLDW"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("WP_LSJG"), .title = QStringLiteral("售价"), .width = 70, .format = cs::PriceFormat()},
        {.field = QStringLiteral("wp_cgdj"), .title = QStringLiteral("采购价"), .width = 70, .format = cs::PriceFormat()},
        {.field = QStringLiteral("wp_qy"), .title = QStringLiteral("区域"), .width = 90},
    });
    // The view allows one selected row; picking several items goes through the "gx" ticks instead.
    grid_->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setDataSet(&items_);

    // listArea_ and buttons_ are kept as members so that subclasses can add widgets through
    // listArea() and buttonRow().
    listArea_ = new QVBoxLayout;
    listArea_->setContentsMargins(0, 0, 0, 0);
    listArea_->addWidget(grid_, 1);
    auto* right = new QWidget(this);
    right->setLayout(listArea_);
    auto* split = new QSplitter(this);
    split->addWidget(tree_);
    split->addWidget(right);
    split->setStretchFactor(1, 1);

    auto* pick = new QPushButton(QStringLiteral("选中"), this);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(pick);
    buttons_->addWidget(quit);
    // With auto-default off, Enter in the search box only fires returnPressed, which runs search,
    // and does not also press "选中".
    for (QPushButton* b : {find, pick, quit})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(buttons_);

    connect(find, &QPushButton::clicked, this, &ItemPickDialog::search);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &ItemPickDialog::search);
    connect(pick, &QPushButton::clicked, this, &ItemPickDialog::choose);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->view(), &QTableView::doubleClicked, this, &ItemPickDialog::choose);
    // Each change of the grid's current record reports the ID of items_'s current row to the hook.
    connect(grid_, &TGrid::currentRecordChanged, this,
            [this](int) { currentItemChanged(items_.fieldValue(QStringLiteral("ID")).toInt()); });
    // The new item can be null, for example while the tree is cleared, so there is nothing to show
    // in that case.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            showNode(node);
    });

    // BuildItemTree blocks the tree's signals while it makes the root current, so showNode does
    // not run here and the list stays empty until a node is chosen or a search runs. A failed read
    // throws out of this constructor.
    cs::BuildItemTree(tree_);
    resize(820, 520);
}

ItemPickDialog::~ItemPickDialog() = default;

// Returns the first child push button whose text equals the given text exactly, or nullptr when
// none matches.
QPushButton* ItemPickDialog::button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void ItemPickDialog::setSearchText(const QString& text) { searchEdit_->setText(text); }

void ItemPickDialog::showNode(QTreeWidgetItem* node)
{
    // The sub-categories are read only once per node. runCommand reports a failed read instead of
    // letting it escape the slot, and the node is still expanded and searched.
    cs::runCommand([&] { cs::LoadItemTreeChildren(tree_, node); });
    node->setExpanded(true);
    search();
}

void ItemPickDialog::search()
{
    cs::ItemPickFilter f;
    // The search is limited to the selected category's code. The warehouse applies only in
    // warehouse mode.
    f.underCode = cs::SelectedTreeKey(tree_);
    f.text = searchEdit_->text().trimmed();
    f.limit = rowLimit_->value();
    if (options_.mode == kPickWarehouseItems)
        f.warehouseId = options_.warehouseId;
    // Region mode filters by region unless "显示所有物料" is ticked. An empty region lists the items
    // that have no region.
    if (options_.mode == kPickRegionItems && !(allItems_ && allItems_->isChecked())) {
        f.byRegion = true;
        f.region = options_.region;
    }
    // The tick box wins when it exists. Otherwise only party mode limits the list to items with
    // price records of the party.
    f.pricedOnly = partyItems_ ? partyItems_->isChecked() : options_.mode == kPickPartyItems;
    f.partyId = options_.partyId;
    // The SQL is built and the page opened inside runCommand, so a failure is reported, and the
    // grid is still re-bound and the hook still called below.
    cs::runCommand([&] {
        const cs::BoundStatement s = cs::ItemPickSql(Tdm::current(), f, cs::CurrentOperator());
        items_.openPaged(Tdm::current().adoc, s.sql, s.params);
    });
    grid_->setDataSet(&items_);
    currentItemChanged(items_.fieldValue(QStringLiteral("ID")).toInt());
}

void ItemPickDialog::choose()
{
    // Commits an edit in progress first, so a tick the user has just clicked is counted.
    grid_->commitEdit();
    QVector<int> ids;
    // When the data set has no "gx" field, tick is -1 and the loop does nothing, so only the
    // current row can be chosen.
    const int tick = items_.fieldIndex(QStringLiteral("gx"));
    for (int r = 0; tick >= 0 && r < items_.recordCount(); ++r)
        if (items_.value(r, tick).toInt() != 0)
            ids << items_.value(r, QStringLiteral("ID")).toInt();
    // Example: ticks on rows 2 and 5 give those two IDs in row order. With no ticks and row 3
    // current, only row 3's ID is taken.
    const bool ticked = !ids.isEmpty();
    if (!ticked && items_.current() >= 0)
        ids << items_.fieldValue(QStringLiteral("ID")).toInt();
    if (ids.isEmpty())
        return;
    // The list was read a while ago: an item may have become a category since.
    std::vector<std::unique_ptr<TJC_WPINFO>> loaded;
    bool valid = true;
    // A failed load or a category marks the whole choice invalid, but the item is still pushed so
    // the loop continues.
    cs::runCommand([&] {
        for (int id : ids) {
            auto item = std::make_unique<TJC_WPINFO>(Tdm::current());
            if (!item->LoadById(id) || item->isCategory())
                valid = false;
            loaded.push_back(std::move(item));
        }
    });
    // A throw caught by runCommand part way through leaves loaded shorter than ids, so the size
    // check catches that case too. The message differs for ticked and current-row choices.
    if (!valid || loaded.size() != size_t(ids.size())) {
        cs::messages().info(ticked ? QStringLiteral("选择内容不合法!!!") : QStringLiteral("选择的内容不对"), kCaption);
        return;
    }
    // chosen_ is replaced only when every item passed the checks.
    chosen_ = std::move(loaded);
    accept();
}

std::vector<std::unique_ptr<TJC_WPINFO>> ItemPickDialog::takeChosen() { return std::move(chosen_); }

// The base does nothing; subclasses override it to react to the current item.
void ItemPickDialog::currentItemChanged(int) {}
