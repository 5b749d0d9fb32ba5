#pragma once
// Trees of coded records (item classes, regions, accounts ...). Every node
// carries a record of two strings: its key in kTreeKeyRole and its caption in
// kTreeCaptionRole, both on column 0, whose display text is the caption.
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace cs {

class DataSet;

inline constexpr int kTreeKeyRole = Qt::UserRole;
inline constexpr int kTreeCaptionRole = Qt::UserRole + 1;

// Adds a root node (rootCaption, key rootKey) and below it one node per row,
// placed by the length of its code (field 0, trimmed): codeLength is level 1
// under the root, 2 x codeLength goes under the latest level-1 node, and so on
// down to level 7. The caption is field 1, the key field 0 as read. Rows with
// any other code length, or whose parent level has no node yet, are skipped.
// Returns the root.
QTreeWidgetItem* BuildCodeTree(QTreeWidget* tree, DataSet& rows, int codeLength, const QString& rootCaption, const QString& rootKey);

// One child of `parent` (a top-level node when parent is null) per row:
// caption field 1, key field 0.
void AddTreeChildren(QTreeWidget* tree, QTreeWidgetItem* parent, DataSet& rows);
QTreeWidgetItem* AddTreeChild(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, const QString& key);

QString TreeNodeKey(const QTreeWidgetItem* node);
QString TreeNodeCaption(const QTreeWidgetItem* node);

// The first node in tree order (depth-first, pre-order) with this key, or
// nullptr. Also stops the tree from expanding nodes by itself.
QTreeWidgetItem* FindTreeNodeByKey(const QString& key, QTreeWidget* tree);

// Walks the nodes in tree order, selecting each, and stops at the first whose
// caption equals the text: that node stays selected and is returned. When
// none matches the last node stays selected and the result is nullptr.
QTreeWidgetItem* FindTreeNodeByText(QTreeWidget* tree, const QString& text);

// The key of the current node; empty when there is none.
QString SelectedTreeKey(QTreeWidget* tree);

} // namespace cs
