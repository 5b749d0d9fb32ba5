#pragma once
// The category tree of the item screens: the root "所有物料" (key "00000")
// with the top-level categories the operator may see; a node's
// sub-categories are read the first time it is opened.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace cs {

// Rebuilds the tree and makes the root current. Throws cs::Error when the
// categories cannot be read.
void BuildItemTree(QTreeWidget* tree);
// Adds the node's sub-categories unless they were added before.
void LoadItemTreeChildren(QTreeWidget* tree, QTreeWidgetItem* node);
// Opens the path down to the node of `code`, reading sub-categories on the
// way, and makes that node current; nullptr (and nothing current changed)
// when there is no such node.
QTreeWidgetItem* SelectItemTreeNode(QTreeWidget* tree, const QString& code);
// Adds a node for the category `code` under its parent's node when that
// parent's sub-categories have been read and the node is missing.
void AddItemTreeNode(QTreeWidget* tree, const QString& code, const QString& name);

} // namespace cs
