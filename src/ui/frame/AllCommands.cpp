// The one place that plugs every area's screens into the command registry
// and the document dispatcher. The library is linked statically, so a
// registration has to be called from here to be part of the program: each
// area adds its Register…() call below.
#include "ui/frame/Commands.h"
#include "ui/frame/FrameCommands.h"
#include "ui/inventory/ItemCommands.h"
#include "ui/inventory/PurchaseDocumentCommands.h"
#include "ui/inventory/StockDocumentCommands.h"
#include "ui/inventory/WarehouseCommands.h"
#include "ui/money/LedgerCommands.h"
#include "ui/money/MoneyCommands.h"
#include "ui/parties/PartyCommands.h"
#include "ui/reports/PurchaseOrderReportCommands.h"
#include "ui/reports/ReportCommands.h"
#include "ui/reports/SalesOrderReportCommands.h"
#include "ui/system/BackupCommands.h"
#include "ui/trade/InvoiceListScreens.h"
#include "ui/trade/InvoiceScreens.h"
#include "ui/trade/OrderScreenCommands.h"
#include "ui/trade/SalesDocumentCommands.h"
#include "ui/trade/TradePriceCommands.h"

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
    RegisterPurchaseOrderReportCommands();
    RegisterSalesOrderReportCommands();
}

} // namespace cs
