// Screens: Tfrm_kpcx, Tfrm_wkphz.
#pragma once
// The invoice lists. Tfrm_kpcx ("开票信息"): the invoices of one kind between
// two dates, "调阅单据" opens the current one in its own screen, "删单"
// deletes it. Tfrm_wkphz: per party what was sold ("未开票信息") or bought
// ("进项发票汇总表") and is not yet invoiced, with footer sums and "查找" on
// the party's number or name. Both offer the grid popup "打印", "导出EXCEL"
// and "字段设置".
#include "core/db/DataSet.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class TGrid;

class Tfrm_kpcx : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_kpcx(QWidget* parent = nullptr);

    void find();          // "查找"
    void openInvoice();   // "调阅单据"
    void deleteInvoice(); // "删单"

    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    QComboBox* kindBox() const { return kind_; }
    TGrid* grid() const { return grid_; }
    const cs::DataSet& rows() const { return rows_; }
    QMenu* popupMenu() const { return menu_; }

public Q_SLOTS:
    void done(int result) override;

private:
    bool sales() const;

    bool closed_ = false;
    cs::DataSet rows_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* kind_ = nullptr;
    TGrid* grid_ = nullptr;
    QMenu* menu_ = nullptr;
};

class Tfrm_wkphz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_wkphz(bool sales, QWidget* parent = nullptr);

    void find(); // "查找"

    QLineEdit* searchEdit() const { return search_; }
    TGrid* grid() const { return grid_; }
    const cs::DataSet& rows() const { return rows_; }
    QMenu* popupMenu() const { return menu_; }

public Q_SLOTS:
    void done(int result) override;

private:
    bool sales_;
    bool closed_ = false;
    cs::DataSet rows_;
    QLineEdit* search_ = nullptr;
    TGrid* grid_ = nullptr;
    QMenu* menu_ = nullptr;
};

namespace cs {

// "发票查询", "销售开票汇总表" and "进项发票汇总表" in the menu.
void RegisterInvoiceListCommands();

} // namespace cs
