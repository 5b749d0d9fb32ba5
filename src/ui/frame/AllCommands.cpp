// The one place that plugs every area's screens into the command registry
// and the document dispatcher. The library is linked statically, so a
// registration has to be called from here to be part of the program: each
// area adds its Register…() call below.
#include "frame/BackupCommands.h"
#include "frame/Commands.h"
#include "frame/FrameCommands.h"
#include "inventory/ItemCommands.h"
#include "inventory/PurchaseDocumentCommands.h"
#include "inventory/StockDocumentCommands.h"
#include "inventory/WarehouseCommands.h"
#include "money/LedgerCommands.h"
#include "money/MoneyCommands.h"
#include "reports/ReportCommands.h"
#include "parties/PartyCommands.h"
#include "trade/InvoiceListScreens.h"
#include "trade/InvoiceScreens.h"
#include "trade/OrderScreenCommands.h"
#include "trade/SalesDocumentCommands.h"
#include "trade/TradePriceCommands.h"

namespace cs {

void RegisterAllCommands()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFrameCommands();
    RegisterBackupCommands();
    RegisterInventoryItemCommands();
    RegisterWarehouseCommands();
    RegisterPartyCommands();
    RegisterPurchaseDocumentCommands();
    RegisterSalesDocumentCommands();
    RegisterTradePriceCommands();
    RegisterMoneyLedgerCommands();
    RegisterInvoiceCommands();
    RegisterInvoiceListCommands();
    RegisterMoneyCommands();
    RegisterStockDocumentCommands();
    RegisterReportCommands();
    RegisterOrderScreenCommands();
}

} // namespace cs
