/*
 * Manages the category tree, whose codes grow by five characters per level. A node's parent code
 * is therefore its code without the last five characters, and the key "00000" stands for the top.
 * BuildItemTree fills the root with the top-level categories the current operator may see.
 * LoadItemTreeChildren reads a node's sub-categories once and records that in an item data role.
 * SelectItemTreeNode walks down one level at a time and loads each level on the way.
 * AddItemTreeNode inserts a node only under a parent that has already been read.
 */
#include "ui/inventory/ItemTree.h"

#include "core/db/DataSet.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/ItemLists.h"
#include "core/system/CurrentOperator.h"
#include "ui/widgets/CodeTree.h"

#include <QTreeWidget>

namespace cs {
namespace {

// The role sits just above the caption role, so the "already read" flag does not overwrite caption
// data.
constexpr int kChildrenReadRole = kTreeCaptionRole + 1;
const QString kRootKey = QStringLiteral("00000");

// Example: "0001200034" gives "00012". A code of five characters or fewer gives the root key.
QString parentCodeOf(const QString& code) { return code.size() > 5 ? code.left(code.size() - 5) : kRootKey; }

} // namespace

void BuildItemTree(QTreeWidget* tree)
{
    DataSet roots;
    const BoundStatement s = ItemTreeRootsSql(CurrentOperator());
    TWEXTOOL(Tdm::current()).OpenSql(roots, s.sql, s.params);
    // Signals stay blocked until the end, so clearing the tree and setting the current item do not
    // reach currentItemChanged listeners.
    const QSignalBlocker quiet(tree);
    tree->clear();
    QTreeWidgetItem* root = BuildCodeTree(tree, roots, 5, QStringLiteral("所有物料"), kRootKey);
    // The root's children came with the roots query, so it is marked read and never queried again.
    root->setData(0, kChildrenReadRole, true);
    root->setExpanded(true);
    tree->setCurrentItem(root);
}

void LoadItemTreeChildren(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // The flag is set only after the children are added, so a read that throws leaves the node
    // unread and it is tried again next time.
    if (!node || node->data(0, kChildrenReadRole).toBool())
        return;
    DataSet children;
    const BoundStatement s = ItemTreeChildrenSql(TreeNodeKey(node), CurrentOperator());
    TWEXTOOL(Tdm::current()).OpenSql(children, s.sql, s.params);
    AddTreeChildren(tree, node, children);
    node->setData(0, kChildrenReadRole, true);
}

QTreeWidgetItem* SelectItemTreeNode(QTreeWidget* tree, const QString& code)
{
    const QString wanted = code.trimmed();
    QTreeWidgetItem* node = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    // Down the path one level (five characters) at a time.
    for (int length = 5; node && wanted != kRootKey && length <= wanted.size(); length += 5) {
        LoadItemTreeChildren(tree, node);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (TreeNodeKey(node->child(i)).trimmed() == wanted.left(length))
                next = node->child(i);
        node = next;
    }
    if (node) {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->setCurrentItem(node);
    }
    return node;
}

void AddItemTreeNode(QTreeWidget* tree, const QString& code, const QString& name)
{
    QTreeWidgetItem* parent = FindTreeNodeByKey(parentCodeOf(code.trimmed()), tree);
    // A parent that has not been read yet is skipped, because its first read will bring the new
    // category from the database. An existing node is not duplicated.
    if (!parent || !parent->data(0, kChildrenReadRole).toBool() || FindTreeNodeByKey(code, tree))
        return;
    AddTreeChild(tree, parent, name, code);
}

} // namespace cs
