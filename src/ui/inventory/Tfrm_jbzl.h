#pragma once
// "基本资料": the value lists behind the pick lists. A tree names the lists,
// the grid shows the values of the chosen one; values are added, edited and
// deleted through the card "基本资料登记".
//
// Opened for one list as a picker (see PickListValue.h) the screen stays on
// that list, hides the tree so no value of another list can be picked, and
// "选中" or a double click closes it on the current value.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TGrid;

class Tfrm_jbzl : public QDialog {
    Q_OBJECT
public:
    // An empty pickList gives the screen of the navigation page, which starts
    // on the list "规格". Reads from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_jbzl(const QString& pickList = {}, QWidget* parent = nullptr);

    // What the navigation page calls.
    static void open(QWidget* parent);

    // Shows the values of a list; new values go to it.
    void showList(const QString& list);
    QString currentList() const { return list_; }

    // The commands of the buttons.
    void addValue();
    void editValue();
    void deleteValue();
    void choose();

    // The value 选中 closed the screen on; empty before.
    QString chosen() const { return chosen_; }
    bool isPicker() const { return picker_; }
    QTreeWidget* tree() const { return tree_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

private:
    bool select(int id);
    int currentId() const;
    void edit(int id);

    bool picker_;
    QString list_;
    QString chosen_;
    cs::DataSet values_;
    QTreeWidget* tree_ = nullptr;
    TGrid* grid_ = nullptr;
};
