#include "ui/widgets/TabHost.h"

#include "core/base/Errors.h"
#include "core/frame/Messages.h"

#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cs {
namespace {

// The tab that was active when the latest screen opened; one per process,
// as there is one navigation window.
int g_rememberedTab = 0;

QTabWidget* enclosingPages(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

void hideTab(QTabWidget* pages, int index)
{
    pages->setTabVisible(index, false);
    pages->setCurrentIndex(LastVisibleTab(pages));
}

} // namespace

QTabWidget* CreateHostPages(QWidget* navigationPage, QWidget* parent)
{
    auto* pages = new QTabWidget(parent);
    pages->addTab(navigationPage, QStringLiteral(" 导 航"));
    for (int i = 1; i <= kHostedPageCount; ++i) {
        pages->addTab(new QWidget, QString());
        pages->setTabVisible(i, false);
    }
    pages->setCurrentIndex(0);
    QObject::connect(pages, &QTabWidget::tabBarDoubleClicked, pages, [pages](int) { CloseActiveHostedScreen(pages); });
    return pages;
}

void OpenInTab(QWidget* screen, QTabWidget* pages, const QString& caption)
{
    g_rememberedTab = pages->currentIndex();
    int free = -1;
    for (int i = 0; i < pages->count() && free < 0; ++i)
        if (!pages->isTabVisible(i))
            free = i;
    if (free < 0) {
        messages().info(QStringLiteral("页标签打开过多，会影响软件速度，请关闭几个窗体"), QStringLiteral("提示"));
        throw Abort();
    }
    QWidget* page = pages->widget(free);
    QLayout* layout = page->layout();
    if (!layout) {
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // A screen built as a window of its own becomes a plain child: no frame,
    // no title bar, filling the page.
    screen->setParent(page, Qt::Widget);
    layout->addWidget(screen);
    pages->setTabVisible(free, true);
    pages->setTabText(free, caption);
    pages->setCurrentIndex(free);
    screen->show();
}

int LastVisibleTab(QTabWidget* pages)
{
    if (g_rememberedTab <= 0)
        return g_rememberedTab;
    for (int i = pages->count() - 1; i >= 0; --i)
        if (pages->isTabVisible(i))
            return i;
    return g_rememberedTab;
}

void CloseHostedScreen(QWidget* screen)
{
    QWidget* page = screen->parentWidget();
    QTabWidget* pages = enclosingPages(page);
    const int index = pages ? pages->indexOf(page) : -1;
    if (index >= 0) {
        QWidget* top = pages->window();
        if (top != pages && top->isVisible())
            top->showMaximized();
        // Out of the layout at once: the page may take the next screen before
        // this one is gone.
        screen->hide();
        if (page->layout())
            page->layout()->removeWidget(screen);
        hideTab(pages, index);
    }
    screen->deleteLater();
}

QWidget* ActiveHostedScreen(QTabWidget* pages)
{
    const int index = pages->currentIndex();
    if (index <= 0 || !pages->isTabVisible(index))
        return nullptr;
    QWidget* page = pages->widget(index);
    if (!page->layout())
        return nullptr;
    for (int i = 0; i < page->layout()->count(); ++i)
        if (QWidget* w = page->layout()->itemAt(i)->widget())
            return w;
    return nullptr;
}

void CloseActiveHostedScreen(QTabWidget* pages)
{
    QPointer<QWidget> screen = ActiveHostedScreen(pages);
    if (!screen)
        return;
    const int index = pages->currentIndex();
    if (!screen->close() || !pages->isTabVisible(index))
        return; // refused, or its own close handling has put the tab away
    if (screen)
        CloseHostedScreen(screen);
    else
        hideTab(pages, index); // it deleted itself on close
}

} // namespace cs
