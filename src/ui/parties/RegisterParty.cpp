#include "parties/RegisterParty.h"

#include "frame/Messages.h"
#include "parties/Tfrm_dwdj.h"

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
