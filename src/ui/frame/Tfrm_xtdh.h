#pragma once
// The navigation window: a tool bar above the page control whose page 0 is
// the navigation page and whose other pages host the open screens. Tab
// commands open in its pages while it exists.
#include <QWidget>

class NavigationPage;
class QTabWidget;
class QToolBar;

class Tfrm_xtdh : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_xtdh(QWidget* parent = nullptr);

    // 待审单据, 已审单据, 发票查询, 订单查询; the main window adds 退出 at the right.
    QToolBar* toolBar() const { return toolBar_; }
    QTabWidget* pages() const { return pages_; }
    // The body of page 0.
    NavigationPage* navigationPage() const { return navigationPage_; }

protected:
    // Refused while a screen is open in one of the pages.
    void closeEvent(QCloseEvent* event) override;

private:
    QToolBar* toolBar_;
    NavigationPage* navigationPage_;
    QTabWidget* pages_;
};
