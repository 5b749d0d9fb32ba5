/*
 * Adds command buttons to a layout and finds them again by caption.
 */
#include "ui/inventory/ButtonColumn.h"

#include <QBoxLayout>
#include <QPushButton>

namespace cs {

QPushButton* AddCommandButton(QBoxLayout* column, const QString& text, QWidget* owner)
{
    auto* b = new QPushButton(text, owner);
    b->setAutoDefault(false);
    column->addWidget(b);
    return b;
}

QPushButton* FindCommandButton(const QWidget* owner, const QString& text)
{
    // Searches all descendants, not only the column, and returns the first match in findChildren
    // order.
    for (QPushButton* b : owner->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace cs
