#pragma once
// "生产模块": the components an item is made of, with their quantities.
// A component is entered by its number (the pick dialog helps when the
// number is not exact) or picked; "保存" replaces the stored rows with the
// grid's, "删除" removes them all.
#include "core/db/DataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGrid;
class TJC_WPINFO;

class Tfrm_sczc : public QDialog {
    Q_OBJECT
public:
    // Reads the item's rows from Tdm::current(). A category, or a failing
    // read, throws cs::Error.
    explicit Tfrm_sczc(int itemId, QWidget* parent = nullptr);
    // Shows the screen modally; a refusal is shown instead.
    static void open(int itemId, QWidget* parent);

    void addLine();        // "增行"
    void pickComponents(); // "选择物品": each picked item on a new line
    void removeLine();     // "删行"
    bool save();           // "保存"
    void deleteAll();      // "删除"
    // What typing a number into a line's "物品编号" does: the item of that
    // number, else the pick dialog searching for it. False when none is taken.
    bool enterNumber(int row, const QString& number);

    TGrid* grid() const { return grid_; }
    QLabel* itemLabel() const { return itemLabel_; }
    QPushButton* button(const QString& text) const;

private:
    void load();
    void fillLine(int row, const TJC_WPINFO& item);

    int itemId_;
    cs::DataSet lines_;
    TGrid* grid_ = nullptr;
    QLabel* itemLabel_ = nullptr;
};
