#pragma once
// What the receivable/payable summary and the statements print with: the
// rows on screen as the table 明细 (one field per column of the query), the
// sum of every number field as the variable "合计" + field name, the
// company's heading as 公司名称 and the screen's own variables (单位名称,
// 开始日期, 结束日期 of a statement).
#include "core/db/DataSet.h"
#include "core/io/PrintData.h"

class Tdm;

namespace cs {

PrintData LedgerPrintData(Tdm& dm, const DataSet& rows, const QVariantMap& variables);

} // namespace cs
