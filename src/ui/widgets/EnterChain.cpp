/*
 * Moves the focus along a fixed list of widgets on Return or Enter, with itself installed as the
 * event filter on each widget and on any combo box's line edit. A key press is matched to its
 * place in the list, directly or through the line edit's parent. It then passes the focus on, or
 * calls onLast at the end of the list.
 */
#include "ui/widgets/EnterChain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

EnterChain::EnterChain(QObject* owner, QVector<QWidget*> fields, std::function<void()> onLast)
    : QObject(owner), fields_(std::move(fields)), onLast_(std::move(onLast))
{
    for (QWidget* w : fields_) {
        w->installEventFilter(this);
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto* field = static_cast<QWidget*>(watched);
    int at = int(fields_.indexOf(field));
    if (at < 0) // the line edit of a combo box in the chain
        at = int(fields_.indexOf(field->parentWidget()));
    if (at < 0)
        return false;
    if (at + 1 < fields_.size()) {
        // setFocus() leaves a disabled widget alone, so Enter stays put.
        fields_[at + 1]->setFocus();
        return true;
    }
    if (onLast_) {
        onLast_();
        return true;
    }
    return false;
}
