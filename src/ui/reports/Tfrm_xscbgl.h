#pragma once
// "销售成本管理": the sales cost screen. Its tabs "成本核实" and "已核实" and
// the tool buttons are in place; what the cost check should do is not
// decided yet, so "查看.&E" and "反审" do nothing and "退出.&Q" closes.
#include <QDialog>

class Tfrm_xscbgl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_xscbgl(QWidget* parent = nullptr);
};
