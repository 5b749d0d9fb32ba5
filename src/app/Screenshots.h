#pragma once
// Documentation hook: CANGSHU_SCREENSHOT_DIR=dir makes the client, once its
// main window is up, show the last sales delivery, the item list and the
// rights of the clerk 王小明, the sales order search and the purchase orders
// outstanding by supplier at 1366×768, save them as delivery.png, items.png,
// rights.png, order_search.png and purchase_outstanding.png in dir, and quit. scripts/screenshots runs it on
// the demo company under the offscreen platform.
class QString;
class TForm1;

void TakeScreenshots(TForm1& window, const QString& dir);
