/*
 * An application-wide event filter that, on the first Show of each top-level QDialog, grows the
 * dialog to at least its size hint, capped by its screen's available area. It marks the dialog
 * with the property cs_fitted, so later shows keep the user's size.
 */
#include "ui/widgets/DialogSizing.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

namespace {

class DialogSizing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->property("cs_fitted").toBool())
            return false;
        dialog->setProperty("cs_fitted", true);
        QSize want = dialog->size().expandedTo(dialog->sizeHint());
        if (const QScreen* screen = dialog->screen())
            want = want.boundedTo(screen->availableGeometry().size());
        if (want != dialog->size())
            dialog->resize(want);
        // It returns false so the Show event still reaches the dialog.
        return false;
    }
};

} // namespace

void UseDialogSizing(QApplication& app) { app.installEventFilter(new DialogSizing(&app)); }
