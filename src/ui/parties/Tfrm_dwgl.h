#pragma once
// "单位资料管理": the customers (kind "K") or suppliers ("G") as a tree shown
// one level at a time. The top level follows the kind and the operator's list
// restriction; a double click on a category opens the parties below it, and
// "返回" goes back up. The screen is hosted in a tab by the menu, or shown
// modally as a picker whose "选择" closes it with OK.
#include "core/db/DataSet.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TGrid;

class Tfrm_dwgl : public QDialog {
    Q_OBJECT
public:
    enum class Use { Screen, Picker };

    // The screen name of the list's column settings.
    static const QString kSettingsName;

    // Reads the top level from Tdm::current(); a failing read throws cs::Error.
    Tfrm_dwgl(const QString& kind, Use use, QWidget* parent = nullptr);

    // Shows the screen modally as a picker; the chosen party's ID on OK, else 0.
    static int pick(const QString& kind, QWidget* parent);

    // The commands.
    void goBack();              // "返回"
    void addParty();            // "新增.&A"
    void addUnderSelected();    // "分类新增"
    void editParty();           // "编辑.&E"
    void deleteParty();         // "删除"
    void choose();              // "选择"
    void search();              // "查找" of the search panel
    void openLevel(int row);    // a double click on a row
    void openFindDialog();      // menu "查找"
    void cancelFind();          // menu "取消查找"
    void importExcel();         // menu "导入EXCEL"
    void cut();                 // menu "剪切"
    void paste();               // menu "粘贴"
    void regenerateMnemonics(); // menu "重新生成助记码"

    QString kind() const { return kind_; }
    // The parent code of the level shown: "00000" at the top.
    QString currentParent() const;
    // The codes of the categories opened, outermost first; empty at the top.
    const QStringList& openedLevels() const { return levels_; }
    // ID of the current row; 0 for an empty list.
    int currentPartyId() const;
    // The parties "剪切" remembered for "粘贴".
    const QVector<int>& cutParties() const { return cut_; }

    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;
    QAction* menuAction(const QString& text) const;
    QMenu* contextMenu() const { return menu_; }
    QComboBox* searchField() const { return searchField_; }
    QLineEdit* searchText() const { return searchText_; }
    QRadioButton* filterButton() const { return filter_; }
    QRadioButton* locateButton() const { return locate_; }
    QLabel* statusLabel() const { return status_; }

public Q_SLOTS:
    void done(int result) override;

private:
    void buildSearchPanel(QWidget* panel);
    void buildContextMenu();
    // Reads the level shown (the top level when no category is open).
    void load();
    // Reads the level again and makes the row whose field reads `value` current.
    void reloadAt(const QString& field, const QVariant& value);
    void updateStatus();

    QString kind_;
    Use use_;
    QStringList levels_;
    QVector<int> cut_;
    cs::DataSet parties_;
    bool closed_ = false;
    TGrid* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QRadioButton* filter_ = nullptr;
    QRadioButton* locate_ = nullptr;
    QLabel* status_ = nullptr;
};
