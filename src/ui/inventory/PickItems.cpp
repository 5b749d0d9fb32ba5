/*
 * Builds the compact or the full dialog inside runCommand, so a failed category read shows an
 * error and yields an empty result. A non-empty search text is searched at once, the dialog runs
 * modally, and the accepted items are handed over. The int overload wraps a bare mode in default
 * options.
 */
#include "ui/inventory/PickItems.h"

#include "core/frame/Messages.h"
#include "ui/inventory/Tfrm_wpgx.h"
#include "ui/inventory/Tfrm_wpxz.h"

std::vector<std::unique_ptr<TJC_WPINFO>> PickItems(const ItemPickOptions& options, const QString& searchText, QWidget* parent)
{
    std::unique_ptr<ItemPickDialog> dialog;
    if (!cs::runCommand([&] {
            if (options.compact)
                dialog = std::make_unique<Tfrm_wpgx>(options, parent);
            else
                dialog = std::make_unique<Tfrm_wpxz>(options, parent);
        }))
        return {};
    if (!searchText.isEmpty()) {
        dialog->setSearchText(searchText);
        dialog->search();
    }
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->takeChosen();
}

std::vector<std::unique_ptr<TJC_WPINFO>> PickItems(int mode, const QString& searchText, QWidget* parent)
{
    ItemPickOptions options;
    options.mode = mode;
    return PickItems(options, searchText, parent);
}
