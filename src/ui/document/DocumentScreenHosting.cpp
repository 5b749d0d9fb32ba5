/*
 * Builds document screens through a caller's factory and hosts them in one of three ways: a new
 * document handed back to the caller, an existing one run modally, or an existing one placed in a
 * tab. While a screen is set up, a unique_ptr holds it, so a throw from startNew or openDocument
 * deletes it; ownership is released only once a host or the caller takes it.
 */
#include "ui/document/DocumentScreenHosting.h"

#include "ui/frame/Commands.h"
#include "ui/widgets/TabHost.h"

namespace cs {

QWidget* NewDocumentScreen(const DocumentScreenFactory& make)
{
    std::unique_ptr<DocumentScreen> screen(make(nullptr));
    screen->startNew();
    return screen.release();
}

bool OpenDocumentModal(const DocumentScreenFactory& make, int id, bool viewMode)
{
    std::unique_ptr<DocumentScreen> screen(make(nullptr));
    screen->openDocument(id);
    screen->setViewMode(viewMode);
    // The screen runs its own event loop here and is deleted when the function returns, whatever
    // the result.
    return screen->exec() == QDialog::Accepted;
}

void OpenDocumentInTab(const DocumentScreenFactory& make, int id, bool viewMode, const QString& suffix)
{
    std::unique_ptr<DocumentScreen> screen(make(nullptr));
    screen->openDocument(id);
    screen->setViewMode(viewMode);
    if (QTabWidget* pages = CommandPages()) {
        OpenInTab(screen.get(), pages, screen->party().name + suffix);
        // OpenInTab now hosts the screen, so the unique_ptr must let go of it rather than delete
        // it.
        screen.release();
    } else {
        // Without the navigation window (a tool or a test) it shows as a window of its own.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen.release()->show();
    }
}

} // namespace cs
