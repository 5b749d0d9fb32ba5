#pragma once
// "数据检查" (系统维护, administrator only): runs the company check and lists
// what it finds — category, what disagrees, the stored rows involved — in
// the shared grid, or "未发现问题". It starts when the tab opens and shows
// its progress group by group; F5 ("重新检查") runs it again. Read only.
#include "core/db/DataSet.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class TGrid;

class Tfrm_sjjc : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_sjjc(QWidget* parent = nullptr);

    void run(); // "重新检查"

    QLabel* status() const { return status_; }
    QProgressBar* progress() const { return progress_; }
    TGrid* grid() const { return grid_; }

private:
    cs::DataSet rows_;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* again_ = nullptr;
    TGrid* grid_ = nullptr;
};
