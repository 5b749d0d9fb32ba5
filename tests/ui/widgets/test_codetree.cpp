// Code trees: placing rows by code length, and finding nodes by key and text.
#include "core/db/DataSet.h"
#include "ui/widgets/CodeTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

// Builds a data set with the fields code and name, keeping the rows in the given order. This is
// the shape BuildCodeTree and AddTreeChildren read.
cs::DataSet rowsOf(const QList<QPair<QString, QString>>& rows)
{
    cs::DataSet ds;
    ds.setFields({QStringLiteral("code"), QStringLiteral("name")});
    for (const auto& r : rows)
        ds.appendRow({r.first, r.second});
    return ds;
}

// One line per node in tree order: indentation by depth, caption, [key]; a
// record caption that differs from the shown text is appended.
QStringList outline(QTreeWidget& tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        int depth = 0;
        // Depth counts the parents up to the top, so top-level items get no indentation and each
        // level adds two spaces.
        for (auto* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        QString line = QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0) + QLatin1Char('[') + cs::TreeNodeKey(*it) + QLatin1Char(']');
        // The caption is printed only when it differs from the shown text. In the expected
        // outlines here the two always match, so no line carries it.
        if (cs::TreeNodeCaption(*it) != (*it)->text(0))
            line += QStringLiteral(" caption=") + cs::TreeNodeCaption(*it);
        out << line;
    }
    return out;
}

} // namespace

// Tests for the code-tree helpers on a plain QTreeWidget: building a tree from coded rows, and
// finding and selecting nodes by key or by text.
class CodeTreeTest : public QObject {
    Q_OBJECT

private:
    // 甲
    //   乙 (a, child b1 "dup")
    //   丙 (key "dup" as well, later in tree order)
    // 丁
    //   戊 (last node)
    void buildSearchTree(QTreeWidget& tree)
    {
        // A null parent adds a top-level item. The returned item is the parent for the next calls.
        auto* a = cs::AddTreeChild(&tree, nullptr, QStringLiteral("甲"), QStringLiteral("a"));
        auto* b = cs::AddTreeChild(&tree, a, QStringLiteral("乙"), QStringLiteral("b"));
        cs::AddTreeChild(&tree, b, QStringLiteral("乙一"), QStringLiteral("dup"));
        cs::AddTreeChild(&tree, a, QStringLiteral("丙"), QStringLiteral("dup"));
        cs::DataSet more = rowsOf({{QStringLiteral("d"), QStringLiteral("丁")}});
        // 丁 becomes the second top-level item, so topLevelItem(1) below is 丁 and 戊 under it is the
        // last node in tree order.
        cs::AddTreeChildren(&tree, nullptr, more);
        cs::DataSet last = rowsOf({{QStringLiteral("e"), QStringLiteral("戊")}});
        cs::AddTreeChildren(&tree, tree.topLevelItem(1), last);
    }

private Q_SLOTS:
    // With a code length of 2, each two characters are one level. Rows without a level above them
    // are dropped. So are rows past the seventh level, such as 八级 with 16 characters, and rows
    // whose length is not a multiple of 2, such as 021.
    void placesRowsByCodeLength()
    {
        cs::DataSet rows = rowsOf({
            {QStringLiteral("0101"), QStringLiteral("无上级")}, // no level-1 node yet
            {QStringLiteral("01"), QStringLiteral("食品")},
            {QStringLiteral("0101"), QStringLiteral("饮料")},
            {QStringLiteral("010101 "), QStringLiteral("果汁")}, // placed trimmed, key kept as read
            {QStringLiteral("01010101"), QStringLiteral("四级")},
            {QStringLiteral("0101010101"), QStringLiteral("五级")},
            {QStringLiteral("010101010101"), QStringLiteral("六级")},
            {QStringLiteral("01010101010101"), QStringLiteral("七级")},
            {QStringLiteral("0101010101010101"), QStringLiteral("八级")}, // deeper than seven levels
            {QStringLiteral("0102"), QStringLiteral("零食")},
            {QStringLiteral("02"), QStringLiteral("日用")},
            {QStringLiteral("021"), QStringLiteral("奇数位")},  // not a multiple of the code length
            {QStringLiteral("020101"), QStringLiteral("跨级")}, // latest level-2 node is 零食 under 食品
            {QStringLiteral("0201"), QStringLiteral("洗护")},
        });
        QTreeWidget tree;
        // Every row goes under the single root, which gets the given caption and key.
        QTreeWidgetItem* root = cs::BuildCodeTree(&tree, rows, 2, QStringLiteral("全部"), QStringLiteral("all"));
        QCOMPARE(root, tree.topLevelItem(0));
        QCOMPARE(tree.topLevelItemCount(), 1);
        const QStringList expected{
            QStringLiteral("全部[all]"),
            QStringLiteral("  食品[01]"),
            QStringLiteral("    饮料[0101]"),
            QStringLiteral("      果汁[010101 ]"),
            QStringLiteral("        四级[01010101]"),
            QStringLiteral("          五级[0101010101]"),
            QStringLiteral("            六级[010101010101]"),
            QStringLiteral("              七级[01010101010101]"),
            QStringLiteral("    零食[0102]"),
            QStringLiteral("      跨级[020101]"),
            QStringLiteral("  日用[02]"),
            QStringLiteral("    洗护[0201]"),
        };
        // 跨级 has 6 characters, so it is level 3. It hangs under the latest level-2 node, 零食, even
        // though its code starts with 02.
        QCOMPARE(outline(tree), expected);
    }

    void findsByKeyInTreeOrder_data()
    {
        QTest::addColumn<QString>("key");
        // Rows with an empty caption expect no node to be found.
        QTest::addColumn<QString>("caption"); // empty: not found
        QTest::newRow("top level") << QStringLiteral("a") << QStringLiteral("甲");
        QTest::newRow("deepest last node") << QStringLiteral("e") << QStringLiteral("戊");
        // dup is on 乙一, the child of 乙, and on 丙. The search goes in tree order and reaches 乙一
        // first.
        QTest::newRow("duplicate: the deeper, earlier one") << QStringLiteral("dup") << QStringLiteral("乙一");
        QTest::newRow("missing") << QStringLiteral("zz") << QString();
    }
    void findsByKeyInTreeOrder()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QTreeWidget tree;
        buildSearchTree(tree);
        QTreeWidgetItem* node = cs::FindTreeNodeByKey(key, &tree);
        // For the missing key the comparison relies on TreeNodeCaption giving an empty string for
        // a null node.
        QCOMPARE(cs::TreeNodeCaption(node), caption);
        QCOMPARE(node == nullptr, caption.isEmpty());
        // After a key search the tree's auto-expand delay is expected to be -1.
        QCOMPARE(tree.autoExpandDelay(), -1);
    }

    void findsByTextAndLeavesTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("selectedKey");
        QTest::newRow("nested node") << QStringLiteral("丙") << true << QStringLiteral("dup");
        QTest::newRow("first node") << QStringLiteral("甲") << true << QStringLiteral("a");
        // When the text is not found, the search leaves the last node it passed, 戊 with key e,
        // current and selected.
        QTest::newRow("missing: last node stays selected") << QStringLiteral("己") << false << QStringLiteral("e");
    }
    void findsByTextAndLeavesTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QString, selectedKey);
        QTreeWidget tree;
        buildSearchTree(tree);
        QTreeWidgetItem* node = cs::FindTreeNodeByText(&tree, text);
        QCOMPARE(node != nullptr, found);
        if (found)
            QCOMPARE(tree.currentItem(), node);
        // Every row, found or not, ends with a current item that is also selected.
        QVERIFY(tree.currentItem()->isSelected());
        QCOMPARE(cs::SelectedTreeKey(&tree), selectedKey);
    }

    void emptyTreeFindsNothing()
    {
        QTreeWidget tree;
        QVERIFY(cs::FindTreeNodeByText(&tree, QStringLiteral("甲")) == nullptr);
        QVERIFY(cs::FindTreeNodeByKey(QStringLiteral("a"), &tree) == nullptr);
        // With no items, there is no node to find and no selection, so the selected key is empty.
        QCOMPARE(cs::SelectedTreeKey(&tree), QString());
    }
};

QTEST_MAIN(CodeTreeTest)
#include "test_codetree.moc"
