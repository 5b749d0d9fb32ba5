#pragma once
// "业务草稿": the unposted documents the operator may handle, oldest first.
// "过账.&E" (or a double click) opens the current one through OpenDocument,
// "审核" posts it and "删除" deletes it, each after the kind's right.
#include "core/db/DataSet.h"

#include <QDialog>

class QPushButton;
class TGrid;

class Tfrm_djcgxx : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_djcgxx(QWidget* parent = nullptr);

    void edit();
    void remove();
    void post();
    void reload();
    TGrid* grid() const { return grid_; }
    cs::DataSet& rows() { return rows_; }
    QPushButton* button(const QString& text) const;
    void done(int result) override;

private:
    bool requireKindRight(int kind);
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    bool closed_ = false;
};
