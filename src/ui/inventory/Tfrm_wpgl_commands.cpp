// Tfrm_wpgl, continued: the commands of "物品管理" that change items: the card, deleting, the
// grid menu's bulk commands, the import and the composition screen.
#include "ui/inventory/Tfrm_wpgl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/Items.h"
#include "core/system/CommandRights.h"
#include "core/system/tdblink.h"
#include "ui/inventory/ItemBulkDialogs.h"
#include "ui/inventory/ItemImportRunner.h"
#include "ui/inventory/ItemTree.h"
#include "ui/inventory/Tfrm_sczc.h"
#include "ui/inventory/Tfrm_wpzl.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/TGrid.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");
// Matches the initial value of node_. Node codes grow by five characters per level, which
// deleteItem relies on.
const QString kRootKey = QStringLiteral("00000");

// The row values a new item's card starts from.
cs::ItemCard prefilledCard(const cs::DataSet& items, const QString& parentCode)
{
    cs::ItemCard card;
    card.parentCode = parentCode;
    // With no current row, the card starts empty except for the parent code. Otherwise it starts
    // as a copy of the current row's descriptive fields.
    if (items.current() >= 0) {
        card.number = items.fieldValue(QStringLiteral("WP_NO")).toString();
        card.name = items.fieldValue(QStringLiteral("WP_MC")).toString();
        card.model = items.fieldValue(QStringLiteral("WP_XH")).toString();
        card.specText = items.fieldValue(QStringLiteral("WP_GG")).toString();
        card.unit = items.fieldValue(QStringLiteral("WP_JLDW")).toString();
    }
    return card;
}

// Shows the card modally; the ID saved last, 0 when nothing was saved.
int runCard(const cs::ItemCard& card, QWidget* parent, QString* savedName = nullptr)
{
    std::unique_ptr<Tfrm_wpzl> dialog;
    // The card's constructor may throw; in that case no dialog is shown and 0 is returned.
    if (!cs::runCommand([&] { dialog = std::make_unique<Tfrm_wpzl>(card, parent); }))
        return 0;
    // The exec result is ignored: savedId() alone tells whether the card saved, and the card may
    // have saved more than once.
    dialog->exec();
    if (savedName)
        *savedName = dialog->card().name.trimmed();
    return dialog->savedId();
}

// The wait window, open while a command runs and closed before its error shows.
struct WaitWindow {
    // Being a scoped object, it closes the wait window when the command throws too, before the
    // error is shown.
    explicit WaitWindow(const QString& text) { TWEXTOOL::ShowWait(text); }
    ~WaitWindow() { TWEXTOOL::CloseWait(); }
};

// Takes the node of a category out of the tree without listing anything.
void removeTreeNode(QTreeWidget* tree, const QString& code)
{
    // Blocks the tree's signals so that deleting the current node does not fire currentItemChanged
    // and list another node.
    const QSignalBlocker quiet(tree);
    delete cs::FindTreeNodeByKey(code, tree);
}

} // namespace

bool Tfrm_wpgl::mayChange() const
{
    return cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("物品资料.保存")); });
}

QVector<int> Tfrm_wpgl::selectedIds() const
{
    QVector<int> ids;
    for (const QString& id : grid_->SelectedRowValues(QStringLiteral("ID")))
        ids << id.toInt();
    // Without a selection, the current row stands in; an empty list gives no IDs.
    if (ids.isEmpty() && items_.current() >= 0)
        ids << currentItemId();
    return ids;
}

void Tfrm_wpgl::addItem()
{
    if (!mayChange())
        return;
    // reloadAt(0) lands on the last row after all pages are read.
    if (runCard(prefilledCard(items_, node_), this) > 0)
        cs::runCommand([this] { reloadAt(0); });
}

void Tfrm_wpgl::addCategory()
{
    // A current row is required because its WP_CCBM code becomes the parent of the new item.
    if (items_.current() < 0 || !mayChange())
        return;
    const int rowId = currentItemId();
    const QString code = items_.fieldValue(QStringLiteral("WP_CCBM")).toString().trimmed();
    const QString name = items_.fieldValue(QStringLiteral("WP_MC")).toString();
    if (runCard(prefilledCard(items_, code), this) == 0)
        return;
    // The tree gains a node for that code, captioned with the row's name, so the row now opens as
    // a category.
    cs::AddItemTreeNode(tree_, code, name);
    cs::runCommand([&] { reloadAt(rowId); });
}

void Tfrm_wpgl::editItem()
{
    const int id = currentItemId();
    if (id <= 0)
        return;
    // Read before the card runs, since the reload afterwards moves the current row.
    const QString code = items_.fieldValue(QStringLiteral("WP_CCBM")).toString().trimmed();
    cs::ItemCard card;
    if (!cs::runCommand([&] { card = cs::ReadItemCard(Tdm::current(), id); }))
        return;
    // A card with no warehouse gets the link's default warehouse.
    if (card.warehouseId == 0)
        card.warehouseId = tdblink::of(Tdm::current()).defaultWarehouseId();
    QString name;
    if (runCard(card, this, &name) == 0)
        return;
    // A category's node is captioned with its name.
    if (QTreeWidgetItem* node = cs::FindTreeNodeByKey(code, tree_)) {
        node->setText(0, name);
        node->setData(0, cs::kTreeCaptionRole, name);
    }
    cs::runCommand([&] { reloadAt(id); });
}

void Tfrm_wpgl::deleteItem()
{
    if (items_.recordCount() == 0) {
        cs::messages().info(QStringLiteral("没有要删除的记录"), kCaption);
        return;
    }
    if (!mayChange() || !TWEXTOOL::Confirm(QStringLiteral("删除当前记录吗?"), 1))
        return;
    // Row, ID and code are taken before the delete, because removing the row changes the current
    // record.
    const int row = items_.current();
    const int id = currentItemId();
    const QString code = items_.fieldValue(QStringLiteral("WP_CCBM")).toString().trimmed();
    if (!cs::runCommand([id] { cs::DeleteItems(Tdm::current(), {id}); }))
        return;
    // The row is removed locally instead of reloading, which keeps the pages already fetched.
    items_.removeRow(row);
    grid_->refresh();
    updateStatus();
    // If the deleted row was a category, its node leaves the tree.
    removeTreeNode(tree_, code);
    // A node left without items leaves the tree; its parent is shown instead.
    if (items_.recordCount() == 0 && node_ != kRootKey && filterField_.isEmpty() && !filterEverywhere_) {
        const QString emptied = node_;
        // Drops the last level: "0000100003" gives "00001", and a five-character code gives the
        // top.
        const QString parent = emptied.size() > 5 ? emptied.left(emptied.size() - 5) : kRootKey;
        removeTreeNode(tree_, emptied);
        cs::runCommand([&] {
            QTreeWidgetItem* shown = cs::SelectItemTreeNode(tree_, parent);
            // Selecting the parent may already have listed it through currentItemChanged; this
            // check shows the parent only if that did not happen.
            if (shown && shown == tree_->currentItem() && node_ == emptied)
                showNode(shown);
        });
    }
}

void Tfrm_wpgl::deleteSelected()
{
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty()) {
        cs::messages().info(QStringLiteral("没有要删除的记录"), kCaption);
        return;
    }
    if (!mayChange() || !TWEXTOOL::Confirm(QStringLiteral("确定删除当前记录吗？"), 1))
        return;
    QStringList codes;
    for (int id : ids) {
        // Codes are collected before the delete, while the rows still exist. IDs whose rows were
        // never read contribute no code.
        const int row = items_.locate(QStringLiteral("ID"), id);
        if (row >= 0)
            codes << items_.value(row, QStringLiteral("WP_CCBM")).toString().trimmed();
    }
    if (!cs::runCommand([&] { cs::DeleteItems(Tdm::current(), ids); }))
        return;
    for (const QString& code : codes)
        removeTreeNode(tree_, code);
    cs::runCommand([this] { load(); });
}

// Only the IDs are remembered; nothing changes until "粘贴".
void Tfrm_wpgl::cut() { cut_ = selectedIds(); }

void Tfrm_wpgl::paste()
{
    if (cut_.isEmpty() || !mayChange())
        return;
    // The target is the current row's WP_SJBM, or the listed node when the list is empty.
    const QString target = items_.current() >= 0 ? items_.fieldValue(QStringLiteral("WP_SJBM")).toString().trimmed() : node_;
    if (!cs::runCommand([&] {
            WaitWindow wait(QStringLiteral("正在处理粘贴，请稍候!!!"));
            cs::PasteItems(Tdm::current(), cut_, target);
        }))
        return;
    // Cleared only after success, so a failed paste can be tried again.
    cut_.clear();
    cs::messages().info(QStringLiteral("粘贴成功"), kCaption);
    rebuildTree(); // categories may have moved
}

void Tfrm_wpgl::updateTypes()
{
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty() || !mayChange())
        return;
    ItemTypeBox box(this);
    if (box.exec() != QDialog::Accepted)
        return;
    // Taken before the dialog's change, so the reload returns to the same item.
    const int at = currentItemId();
    if (cs::runCommand([&] { cs::SetItemsType(Tdm::current(), ids, box.chosenType()); }))
        cs::runCommand([&] { reloadAt(at); });
}

void Tfrm_wpgl::setSafetyStock()
{
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty() || !mayChange())
        return;
    SafetyStockBox box(this);
    if (box.exec() != QDialog::Accepted)
        return;
    const int at = currentItemId();
    if (cs::runCommand([&] { cs::SetItemsSafetyStock(Tdm::current(), ids, box.value()); }))
        cs::runCommand([&] { reloadAt(at); });
}

void Tfrm_wpgl::repairMarks()
{
    if (!mayChange())
        return;
    if (cs::runCommand([] {
            WaitWindow wait(QStringLiteral("正在处理，请稍候!!!"));
            cs::RepairItemMarks(Tdm::current());
        }))
        rebuildTree();
}

void Tfrm_wpgl::importExcel()
{
    if (!mayChange())
        return;
    // Reloads only when the import reports rows taken in.
    if (ImportItemsFromExcel(node_, this) > 0)
        cs::runCommand([this] { load(); });
}

void Tfrm_wpgl::openComposition()
{
    // An empty list gives 0, and no screen opens.
    if (const int id = currentItemId(); id > 0)
        Tfrm_sczc::open(id, this);
}
