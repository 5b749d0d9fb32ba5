#pragma once
// What a stored invoice prints: the template "开票单.rmf" filled with the
// invoice. Variables: 公司名称, 单据名称 ("销售开票" or "采购开票"), 单据编号,
// 开票日期, 单位编号, 单位名称, 联系人, 联系电话, 单据备注, 总数量, 开票金额,
// 大写金额 (the amount in capital figures), 打印人, 打印日期. Table 明细, one
// row per line: 序号, wp_no, wp_mc, wp_xh, wp_gg, wp_jldw, kpsl, kpdj, wpsl,
// bhsdj, kpje, fdh, bz. Raises "错误:单据不存在" for an invoice that is gone.
#include "core/inventory/DocumentPrintData.h"

namespace cs {

QString InvoiceTemplateName();
DocumentPrint InvoicePrintData(Tdm& dm, int invoiceId);

} // namespace cs
