#pragma once
// The column of command buttons beside the grid of a master-data list, and
// the look-up tests and callers use to reach a command by its caption.
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace cs {

// Appends a button to the column. It never becomes the dialog's default
// button, so Enter in the grid does not trigger it.
QPushButton* AddCommandButton(QBoxLayout* column, const QString& text, QWidget* owner);
// The owner's button with exactly this caption; nullptr when there is none.
QPushButton* FindCommandButton(const QWidget* owner, const QString& text);

} // namespace cs
