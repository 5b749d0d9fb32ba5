/*
 * Opens the shared pick dialog as "物品供选", at a smaller size.
 */
#include "ui/inventory/Tfrm_wpgx.h"

Tfrm_wpgx::Tfrm_wpgx(const ItemPickOptions& options, QWidget* parent) : ItemPickDialog(options, QStringLiteral("物品供选"), parent)
{
    resize(620, 420);
}
