#pragma once
// Screens hosted as tabs of the navigation window's page control. Page 0 is
// the navigation page and always shows; the pages after it start with hidden
// tabs, and a screen takes the first hidden one. Closing a screen hides its
// tab again, so the set of pages never grows.
#include <QString>

class QTabWidget;
class QWidget;

namespace cs {

// How many screens can be open at once.
inline constexpr int kHostedPageCount = 10;

// The page control: `navigationPage` as page 0 (tab " 导 航") followed by
// kHostedPageCount empty pages with hidden tabs. A double click on the tab
// bar closes the active hosted screen.
QTabWidget* CreateHostPages(QWidget* navigationPage, QWidget* parent = nullptr);

// Puts the screen into the first page whose tab is hidden, shows that tab
// with the caption and activates it. The tab that was active is remembered
// for LastVisibleTab. When every tab shows already, tells the user and throws
// cs::Abort; the screen is then untouched and still belongs to the caller.
void OpenInTab(QWidget* screen, QTabWidget* pages, const QString& caption);

// The tab to return to after a screen closes: the remembered index when it
// is 0 or less, else the right-most visible tab (the remembered index when
// none is visible).
int LastVisibleTab(QTabWidget* pages);

// Hosted screens call this from their close handling: maximises the window
// holding the pages, hides the screen's tab, activates LastVisibleTab and
// deletes the screen later. A screen that is not hosted is only deleted later.
void CloseHostedScreen(QWidget* screen);

// The screen in the active page, or nullptr on the navigation page.
QWidget* ActiveHostedScreen(QTabWidget* pages);

// Closes the active hosted screen as its own close would (so it may refuse,
// for example over unsaved input). Nothing happens on the navigation page.
void CloseActiveHostedScreen(QTabWidget* pages);

} // namespace cs
