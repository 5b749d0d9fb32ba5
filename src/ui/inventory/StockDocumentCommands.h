#pragma once
// "入库单", "出库单", "报溢单", "报损单", "盘点单", "初始库存数量" and
// "其他入库汇总表" in the menu; other receipts and issues, overflow and loss
// reports in the document dispatcher.
namespace cs {

void RegisterStockDocumentCommands();

} // namespace cs
