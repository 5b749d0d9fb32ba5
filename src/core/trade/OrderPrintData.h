#pragma once
// What a stored sales or purchase order prints: "销售订单.rmf" or
// "采购订单.rmf" filled with the order's header and its lines.
#include "core/inventory/DocumentPrintData.h"

class Tdm;

namespace cs {

// Variables: 公司名称, 单据编号, 登记日期, 交货日期, 单位编号, 单位名称, 联系人,
// 联系电话, 传真号码, 联系地址, 制单员, 审核员, 审核状态, 完成状态, 单据备注,
// 客户订单号, 币别, 总数量, 总金额, 大写金额 (the total in capital figures),
// 打印人, 打印日期. Table 明细, one row per line: 序号, wp_no, wp_mc, wp_xh,
// wp_gg, wp_jldw, 规格型号, sub_ddsl, sub_wpdj, sub_ddje, sub_fhsl, sub_wpsl
// (tax rate), sub_wpbhsdj, sub_ph, sub_xflh, sub_bz.
// Raises "错误:单据不存在" for an order that is gone.
DocumentPrint OrderPrintData(Tdm& dm, int orderId);

// "销售订单.rmf" or "采购订单.rmf" by the order's djlx.
QString OrderTemplateName(int orderType);

} // namespace cs
