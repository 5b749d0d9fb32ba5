#pragma once
// What a stored receipt or payment prints: template "收款单.rmf" or
// "付款单.rmf", filled with the document's heading, its lines (明细: 序号,
// 账户名称, 金额, 备注) and the total, also in capital figures as "大写".
#include "core/io/PrintData.h"

class Tdm;

namespace cs {

struct SettlementPrint {
    QString templateName;
    PrintData data;
};

// Variables: 公司名称, 单据编号, 登记日期, 单位编号, 单位名称, 备注, 制单人,
// 状态, 合计金额, 优惠金额, 大写, 余额 (the party's balance now).
// Raises "错误:单据不存在" for an unknown ID.
SettlementPrint SettlementPrintData(Tdm& dm, int id);
QString SettlementTemplateName(int kind);

} // namespace cs
