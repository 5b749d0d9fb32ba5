#pragma once
// "业务员管理": the list of operators, with the card for adding and editing,
// deleting, and the way into each operator's rights and list restriction.
// The administrator (code "00") can be neither edited nor deleted here.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

class Tfrm_yhygl : public QDialog {
    Q_OBJECT
public:
    // Reads the list from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_yhygl(QWidget* parent = nullptr);

    // What the menu calls once its right check has passed.
    static void open(QWidget* parent);

    // The commands of the buttons.
    void addOperator();
    void editOperator();
    void deleteOperator();
    void editRights();
    void editListRestriction();

    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;

private:
    void load();
    // Makes the row with this autoid current; false when the list has none.
    bool select(int autoid);
    // autoid of the current row; 0 for an empty list.
    int currentId() const;
    bool currentIsAdministrator() const;

    cs::DataSet operators_;
    TGrid* grid_ = nullptr;
};
