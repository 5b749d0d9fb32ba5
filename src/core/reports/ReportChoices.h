#pragma once
// What the report screens offer in their drop-down filters, and the checks
// of what is typed into the others.
#include "core/db/DataSet.h"
#include "core/reports/ReportDef.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class Tdm;

namespace cs {

// Every warehouse as (ID, ck_mc), in number order.
QVector<QPair<int, QString>> WarehouseChoices(Tdm& dm);
// The names of the operators who enter documents (kh_isczy = 1).
QStringList MakerChoices(Tdm& dm);
// Every item category (wp_sfxj "*") as rows of wp_ccbm, wp_mc in code order,
// for a tree of categories.
DataSet ItemCategories(Tdm& dm);

// The most characters a typed filter text holds: beyond any name, number or
// model, and far below what a LIKE pattern may hold (SQLite refuses one of
// 50,000 bytes with its own error).
inline constexpr int kMaxFilterText = 200;
// Refuses a typed filter text longer than kMaxFilterText, naming the field
// as the report's screen labels it: "错误:单位名称最多 200 个字，现有 40000 个".
void CheckFilterTexts(const ReportDef& report, const ReportParams& p);

// The tree code (wp_ccbm) of the item category `given` names: its number
// (wp_no, as the item tree shows it: "01", "0501") or its tree code
// ("00001"; "00000" the top). Refuses anything else naming 分类.
QString CategoryCode(Tdm& dm, const QString& given);

} // namespace cs
