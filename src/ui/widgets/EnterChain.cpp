#include "ui/widgets/EnterChain.h"

#include <QKeyEvent>
#include <QWidget>

EnterChain::EnterChain(QObject* owner, QVector<QWidget*> fields, std::function<void()> onLast)
    : QObject(owner), fields_(std::move(fields)), onLast_(std::move(onLast))
{
    for (QWidget* w : fields_)
        w->installEventFilter(this);
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const int at = int(fields_.indexOf(static_cast<QWidget*>(watched)));
    if (at < 0)
        return false;
    if (at + 1 < fields_.size()) {
        fields_[at + 1]->setFocus();
        return true;
    }
    if (onLast_) {
        onLast_();
        return true;
    }
    return false;
}
