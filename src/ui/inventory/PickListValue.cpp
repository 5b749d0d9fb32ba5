/*
 * An empty list name, a screen that fails to build, or closing without accepting all return an
 * empty string; otherwise the screen's chosen value is returned.
 */
#include "ui/inventory/PickListValue.h"

#include "core/frame/Messages.h"
#include "ui/inventory/Tfrm_jbzl.h"

#include <memory>

QString PickListValue(const QString& listName, QWidget* parent)
{
    if (listName.isEmpty())
        return {};
    std::unique_ptr<Tfrm_jbzl> screen;
    if (!cs::runCommand([&] { screen = std::make_unique<Tfrm_jbzl>(listName, parent); }))
        return {};
    if (screen->exec() != QDialog::Accepted)
        return {};
    return screen->chosen();
}
