#include "ui/parties/RegisterParty.h"

#include "core/frame/Messages.h"
#include "ui/parties/Tfrm_dwdj.h"
#include "ui/widgets/DataSetModel.h"
#include "ui/widgets/TGrid.h"

#include <QLineEdit>

#include <memory>

int RegisterParty(const QString& kind, QWidget* parent)
{
    if (kind != QLatin1String("K") && kind != QLatin1String("G"))
        return 0;
    std::unique_ptr<Tfrm_dwdj> dialog;
    if (!cs::runCommand([&] { dialog = std::make_unique<Tfrm_dwdj>(kind, parent); }))
        return 0;
    return dialog->exec() == QDialog::Accepted ? dialog->currentPartyId() : 0;
}

int EnterParty(const QString& kind, const QString& typed, QWidget* parent)
{
    // The typed text is searched at once; a single match is taken without
    // showing the list, as "选择" would take it, with the same checks.
    std::unique_ptr<Tfrm_dwdj> dialog;
    if (!cs::runCommand([&] { dialog = std::make_unique<Tfrm_dwdj>(kind, parent); }))
        return 0;
    dialog->findEdit()->setText(typed.trimmed());
    dialog->find();
    const bool chosen = dialog->grid()->model()->rowCount() == 1 ? dialog->choose() : dialog->exec() == QDialog::Accepted;
    return chosen ? dialog->currentPartyId() : 0;
}
