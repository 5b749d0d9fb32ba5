#pragma once
// The statements behind the item screens' lists: the category tree, the list
// of the item management screen and the list of the pick dialogs. Each reads
// only the columns its grid shows, carries the operator's list restriction,
// and takes the user's text as bound parameters.
#include <QString>
#include <QStringList>
#include <QVariantList>

class Tdm;
class Tkh_yhyinfo;

namespace cs {

struct BoundStatement {
    QString sql;
    QVariantList params;
};

// Categories (code, name) at the top of the tree, and directly under `code`.
BoundStatement ItemTreeRootsSql(const Tkh_yhyinfo* op);
BoundStatement ItemTreeChildrenSql(const QString& code, const Tkh_yhyinfo* op);

// The item management list: the items directly under a node, or with
// `everywhere` ("所有范围内") every item; `field` (wp_no, wp_mc, wp_gg or
// wp_xh) and `text` keep the rows whose field contains the text regardless
// of case. Ordered by tree code.
struct ItemListFilter {
    QString parentCode = QStringLiteral("00000");
    QString field; // empty: no text filter
    QString text;
    bool everywhere = false;
};
// An unknown field raises "错误:数据表 jc_wpinfo 没有字段 <field>".
BoundStatement ItemListSql(const ItemListFilter& filter, const Tkh_yhyinfo* op);

// The pick list: enabled items that are not categories, with a tick column
// "gx" (0) first. Every set member narrows the list.
struct ItemPickFilter {
    QString underCode;   // a category: the items anywhere below it
    QString text;        // contained in number, name, model or specification
    int warehouseId = 0; // items whose default warehouse this is
    bool byRegion = false;
    QString region;          // with byRegion: the items of this region ("" = none given)
    bool pricedOnly = false; // items with a price record of party `partyId`
    int partyId = 0;
    int limit = 0; // "显示行数"
};
// Items priced for a party need the price table; before it exists the
// condition keeps no item.
BoundStatement ItemPickSql(Tdm& dm, const ItemPickFilter& filter, const Tkh_yhyinfo* op);

} // namespace cs
