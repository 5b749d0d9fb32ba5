#pragma once
// "供选销售单物料": the customer's lines of approved deliveries that can
// still be returned, newest approval first. Lines are ticked; "查找" (or
// Enter in the search box) keeps the lines whose item name or model
// contains the text; "选择" closes with the ticked lines ("没有选择" when
// none is ticked).
#include "core/db/DataSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrid;

namespace cs {

class ReturnSourceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReturnSourceDialog(int partyId, QWidget* parent = nullptr);

    void find();   // "查找"
    void choose(); // "选择"
    QVector<int> tickedRows() const;
    const DataSet& lines() const { return lines_; }

    TGrid* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return search_; }
    QPushButton* chooseButton() const { return choose_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int partyId_;
    DataSet lines_;
    TGrid* grid_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* choose_ = nullptr;
};

} // namespace cs
