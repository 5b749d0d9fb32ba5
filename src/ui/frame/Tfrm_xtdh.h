#pragma once
// The navigation window: a tool bar above the page control whose page 0 is
// the navigation page and whose other pages host the open screens.
#include <QWidget>

class QTabWidget;
class QToolBar;

class Tfrm_xtdh : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_xtdh(QWidget* parent = nullptr);

    QToolBar* toolBar() const { return toolBar_; }
    QTabWidget* pages() const { return pages_; }
    // The body of page 0, where the navigation buttons go.
    QWidget* navigationPage() const { return navigationPage_; }

private:
    QToolBar* toolBar_;
    QWidget* navigationPage_;
    QTabWidget* pages_;
};
