#pragma once
// The main window: the menu, the status bar and the navigation window as its
// central widget. Closing it ends the program.
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QDate;
class QLabel;
class QMenu;
class QToolButton;
class Tfrm_xtdh;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    Tfrm_xtdh* navigation() const { return navigation_; }
    // A menu or submenu by its caption, e.g. "日常报表" or "销售报表".
    QMenu* menu(const QString& caption) const { return menus_.value(caption); }
    QMenu* systemMenu() const { return menu(QStringLiteral("系统维护")); }
    QAction* exitAction() const { return exitAction_; }     // 退出: asks first
    QAction* quitAction() const { return quitAction_; }     // 退出系统
    QAction* logoutAction() const { return logoutAction_; } // 注销

    // Starts the new instance on logout; true when it started. The default
    // runs this program again with the same arguments.
    using Launcher = std::function<bool()>;
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // After a restore the open connection no longer matches the database:
    // tells the user, disconnects and ends the program.
    void endAfterRestore();

    // Status bar panes: 1 operator, 2 login date and version, 3 weekday, 4 clock.
    QString statusPaneText(int pane) const;
    // The calculator pane: starts the desktop's calculator; disabled when
    // none is installed.
    QToolButton* calculatorButton() const { return calculator_; }

    // "星期日" ... "星期六".
    static QString weekdayText(const QDate& date);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askAndExit();
    void logout();
    void fillStatusBar();
    void tick();
    void addCalculatorPane();

    Tfrm_xtdh* navigation_;
    QHash<QString, QMenu*> menus_;
    QAction* exitAction_;
    QAction* quitAction_;
    QAction* logoutAction_;
    std::array<QLabel*, 5> panes_{};
    QToolButton* calculator_ = nullptr;
    QString calculatorProgram_;
    bool statusFilled_ = false;
    Launcher launcher_;
};
