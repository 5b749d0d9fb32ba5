#pragma once
// What the report screens offer in their drop-down filters.
#include "core/db/DataSet.h"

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

} // namespace cs
