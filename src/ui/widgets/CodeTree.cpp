#include "ui/widgets/CodeTree.h"

#include "core/db/DataSet.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <array>

namespace cs {
namespace {

constexpr int kMaxLevel = 7;

QTreeWidgetItem* newNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, const QString& key)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, caption);
    node->setData(0, kTreeKeyRole, key);
    node->setData(0, kTreeCaptionRole, caption);
    return node;
}

} // namespace

QTreeWidgetItem* BuildCodeTree(QTreeWidget* tree, DataSet& rows, int codeLength, const QString& rootCaption, const QString& rootKey)
{
    QTreeWidgetItem* root = newNode(tree, nullptr, rootCaption, rootKey);
    if (codeLength <= 0)
        return root;
    // latest[n]: the node most recently added at level n (level 0 is the root).
    std::array<QTreeWidgetItem*, kMaxLevel + 1> latest{};
    latest[0] = root;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed();
        if (code.isEmpty() || code.size() % codeLength != 0)
            continue;
        const int level = int(code.size() / codeLength);
        if (level > kMaxLevel || !latest[level - 1])
            continue;
        latest[level] = newNode(tree, latest[level - 1], rows.value(r, 1).toString(), rows.value(r, 0).toString());
    }
    return root;
}

void AddTreeChildren(QTreeWidget* tree, QTreeWidgetItem* parent, DataSet& rows)
{
    for (int r = 0; r < rows.recordCount(); ++r)
        newNode(tree, parent, rows.value(r, 1).toString(), rows.value(r, 0).toString());
}

QTreeWidgetItem* AddTreeChild(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, const QString& key)
{
    return newNode(tree, parent, caption, key);
}

QString TreeNodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, kTreeKeyRole).toString() : QString(); }

QString TreeNodeCaption(const QTreeWidgetItem* node) { return node ? node->data(0, kTreeCaptionRole).toString() : QString(); }

QTreeWidgetItem* FindTreeNodeByKey(const QString& key, QTreeWidget* tree)
{
    // A tree widget never expands a node because it was selected; the one
    // expansion it makes by itself is on hovering during a drag, so that is
    // what goes off. Double-click expansion is the user's own and stays.
    tree->setAutoExpandDelay(-1);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TreeNodeKey(*it) == key)
            return *it;
    return nullptr;
}

QTreeWidgetItem* FindTreeNodeByText(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->setCurrentItem(*it);
        if ((*it)->text(0) == text)
            return *it;
    }
    return nullptr;
}

QString SelectedTreeKey(QTreeWidget* tree) { return TreeNodeKey(tree->currentItem()); }

} // namespace cs
