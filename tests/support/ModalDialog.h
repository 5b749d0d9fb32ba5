#pragma once
// Drives a modal dialog that the code under test opens with exec(): the
// action runs once the dialog of type T is the active modal widget. A dialog
// the action leaves open is rejected, so a failing test cannot hang on it.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace cs::test {

template <class T> void OnModal(std::function<void(T*)> action, int triesLeft = 100)
{
    QTimer::singleShot(triesLeft == 100 ? 0 : 10, [action = std::move(action), triesLeft]() mutable {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0)
                OnModal<T>(std::move(action), triesLeft - 1);
            return;
        }
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace cs::test
