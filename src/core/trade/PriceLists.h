#pragma once
// What the price screens list. Search texts match anywhere in the field.
#include "core/db/DataSet.h"

#include <QString>

class Tdm;

namespace cs {

// The parties of the customer price list: with an empty text every enabled
// customer; otherwise customers and parties in both lists whose number,
// name or mnemonic contains the text. Categories are never listed.
DataSet PriceListCustomers(Tdm& dm, const QString& text);
// The same for suppliers; the text matches number or name.
DataSet PriceListSuppliers(Tdm& dm, const QString& text);

// The records of one party with their item's number, name, model,
// specification, unit and remark (wp_bz), oldest first.
DataSet PartyPriceRecords(Tdm& dm, int partyId);

// "按物品信息查找": supplier records whose item name or model contains the
// text, with the supplier's number and name.
DataSet SupplierPricesByItem(Tdm& dm, const QString& text);

// "客户价格": records whose party name or mnemonic contains `partyText` and
// whose item model or name contains `itemText`: dw_mc, hsf, wp_mc, wp_xh,
// wp_jldw, wpdj.
DataSet CustomerPriceQuery(Tdm& dm, const QString& partyText, const QString& itemText);

} // namespace cs
