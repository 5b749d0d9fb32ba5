#pragma once
// "其他入库汇总表": other receipts of a date range summed by level of the
// item tree; double-click goes down into a category, "返回" back up,
// "过滤" narrows the level by keyword, "展开查询" lists every item flat.
#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace cs {
class CodeLevelDrill;
}

class Tfrm_qtrkhz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_qtrkhz(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    void generate(); // "生成"
    void back();     // "返回"
    void filter();   // "过滤"
    void expand();   // "展开查询"

    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    QLineEdit* keywordEdit() const { return keyword_; }
    cs::CodeLevelDrill* drill() const { return drill_; }

private:
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    cs::CodeLevelDrill* drill_ = nullptr;
};
