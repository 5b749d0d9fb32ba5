#pragma once
// "其他入库汇总表": quantities and amounts of other receipts (DocType::OtherReceipt,
// posted or not) dated in a range, by level of the item tree: each item of
// the level carries the sums over the lines of every item whose code begins
// with its own, so a category shows the total of everything under it.
#include "core/db/DataSet.h"

#include <QDate>
#include <QString>

class Tdm;

namespace cs {

// The items under `parentCode` ("00000": the top level) with hzsl and wpje:
// id, wp_no, wp_mc, wp_xh, wp_gg, wp_jldw, hzsl, wpje, wp_sfxj, wp_ccbm, wp_sjbm.
DataSet OtherReceiptSummaryLevel(Tdm& dm, const QDate& from, const QDate& to, const QString& parentCode);

// "展开查询": every item with other receipts in the range, flat, whose
// number, name, model or specification contains `keyword` (all when empty).
DataSet OtherReceiptSummaryFlat(Tdm& dm, const QDate& from, const QDate& to, const QString& keyword);

} // namespace cs
