#pragma once
// Page " 导 航" of the navigation window: one inner tab per business area,
// tabs on the left, each with its document buttons and, at the right, a
// group box of report links. Every button and link runs its command.
#include <QWidget>

class QTabWidget;

class NavigationPage : public QWidget {
    Q_OBJECT
public:
    explicit NavigationPage(QWidget* parent = nullptr);

    QTabWidget* areas() const { return areas_; }

private:
    QTabWidget* areas_;
};
