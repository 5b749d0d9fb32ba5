#pragma once
// What a stored purchase receipt or return, sales delivery or return prints:
// the template it prints through and the data that fills it. Built in memory
// for each print, so clients printing at the same time never see each other's
// rows.
#include "core/io/PrintData.h"

class Tdm;

namespace cs {

struct DocumentPrint {
    QString templateName; // "采购入库单.rmf", "销售单.rmf", …
    PrintData data;
};

// Variables: 公司名称, 单据编号, 登记日期, 单位编号, 单位名称, 联系人, 联系电话,
// 手机号码, 传真号码, 送货地址, 仓库名称, 制单员, 经手人, 单据备注, 客户订单号,
// 收款情况, 币别, 付款金额 / 收款金额, 优惠金额, 总数量, 总金额, 大写金额,
// 打印人, 打印日期; a delivery adds 备注 (receipt status and price kind), scje,
// ye, thje. Tables: 明细, one row per line (序号, 规格型号 and the line's
// columns); a
// receipt or purchase return adds tmp_dyxsd, two lines per row; a delivery's
// 明细 is padded with blank rows as option 28 asks.
// Raises "错误:单据不存在", or "错误:此类单据没有打印模板" for another type.
DocumentPrint DocumentPrintData(Tdm& dm, int documentId);

// The template a document of `type` prints through; a delivery to a party
// whose print format (dw_dygs) is set and is not "打印格式一" uses
// "销售单1.rmf". Empty for a type without a template.
QString DocumentTemplateName(int type, const QString& partyPrintFormat);

// The rows of tmp_dyxsd: the lines two by two, the first of each pair in
// wpno, wpmc, wpgg, wpsl, wpdj, wpje, wpjldw, xh and the second in the same
// names with "1" appended (empty on the last row of an odd count).
PrintRows TwoLinesPerRow(const PrintRows& lines);

// Pads delivery rows with blank rows up to the next multiple of `perPage`,
// never beyond 6 × perPage rows; nothing when perPage is 0.
void PadToFullPages(PrintRows& lines, int perPage);

} // namespace cs
