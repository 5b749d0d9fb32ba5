#pragma once
// What the item, warehouse and value-list screens read: the lists behind
// their grids and drop-downs, an item's composition with its item texts, the
// price records of an item and the top-level categories.
#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>

class Tdm;
class Tkh_yhyinfo;

namespace cs {

// Every in/out type (JC_QTCRLX), by id.
DataSet InOutTypeRows(Tdm& dm);
// The rows of one value list (JC_QTLX, ZDLX = `list`), by ID; and their values only.
DataSet ValueListRows(Tdm& dm, const QString& list);
QStringList ValueListValues(Tdm& dm, const QString& list);

// Warehouses by ID; with `restrictedFor`, only those the operator's list
// restriction lets through (a document's warehouse picker).
DataSet WarehouseList(Tdm& dm, const Tkh_yhyinfo* restrictedFor = nullptr);
// Warehouses for a drop-down: ID, CK_MC, by number.
DataSet WarehouseNames(Tdm& dm);

// The customer price records (jc_khwpzl) of an item with the item's texts,
// newest first; `partyId` > 0 keeps that party's only.
DataSet ItemPriceRecords(Tdm& dm, int itemId, int partyId);

// The composition rows of an item with each component's texts and purchase
// price: wpsubid, WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW, wp_cgdj, wpsl, wpbz.
DataSet CompositionRows(Tdm& dm, int itemId);
// The item with this number that is no category; 0 when there is none.
int PickableItemIdByNumber(Tdm& dm, const QString& number);
// The number of item `id` ("" when there is none).
QString ItemNumberOf(Tdm& dm, int id);
// The name of item n ("" when there is none).
QString ItemNameOf(Tdm& dm, int id);

// The top-level item categories with a tick column "gx" (0) first: gx, ID,
// WP_NO, WP_MC, WP_CCBM, by tree code.
DataSet TopItemCategories(Tdm& dm);

} // namespace cs
