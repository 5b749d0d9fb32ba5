#pragma once
// A named report: the filters it takes, one query built from them with every
// value bound, and the typed columns of its rows. Screens and the command line
// run reports by name (Reports.h); each report of the stock and movement areas
// is one declaration of this kind.
#include "core/db/ConnectionConfig.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <QMap>

#include <functional>

class Tdm;

namespace cs {

// The filters a report may take. A report reads only those it declares.
struct ReportParams {
    QDate from, to;                 // period, both days included
    int warehouseId = 0;            // 0: all warehouses
    int partyId = 0;                // 0: no party chosen
    QString partyName;              // part of a party's name (like '%…%')
    int itemId = 0;                 // 0: no item chosen
    QString itemText;               // part of an item's name or model
    QString parentCode = QStringLiteral("00000"); // tree level: the rows directly under this code
    bool batch = false;             // one row per node and batch
    QString batchNo;                // the batch a stock card follows when batch is set
    bool includeUnposted = false;   // count documents saved but not posted
    QString handler;                // 经手人 (exact)
    QString maker;                  // 制单员 (exact); empty: every maker
    int year = 0, month = 0;        // monthly reports
    QDate due;                      // order lines due on or before this day
    int orderState = 0;             // orders: 0 both, 1 open (DJZT 0), 2 completed (DJZT 1)
};

enum class ReportFilter {
    Period,
    Warehouse,
    Party,       // partyId
    PartyName,
    Item,        // itemId
    ItemText,
    Tree,        // parentCode
    Batch,
    Unposted,
    Handler,
    Maker,
    YearMonth,
    DueDate,     // due
    OrderState,  // orderState
};

enum class ColumnType { Text, Integer, Quantity, Amount, Price, Date };

struct ReportColumn {
    QString field;
    QString title;
    ColumnType type = ColumnType::Text;
    bool footerSum = false;
    int width = 80;
    bool visible = true;
};

// One statement and its bound values.
struct ReportQuery {
    QString sql;
    QVariantList values;
};

// Total rows ("合计") added per group after the query: one row per value of
// groupField, after that group's rows, with markerField reading "合计",
// captionField taking the group row's captionFrom value, copyFields taken
// from the group's first row, and sumFields added.
struct GroupTotals {
    QString groupField;
    QString markerField;
    QString captionField;
    QString captionFrom;
    QStringList sumFields;
    QStringList copyFields;
};

struct ReportDef {
    QString name;       // what screens and `cangshu-cli report` call it
    QString screen;     // the screen class that shows it
    QString title;      // window caption
    QString right;      // right code tested before it opens; empty for none
    QString templateName; // print template; empty: the grid prints itself
    QVector<ReportFilter> filters;
    QVector<ReportColumn> columns;
    std::function<ReportQuery(Backend, const ReportParams&)> build;
    GroupTotals totals;   // groupField empty: no total rows
    // Tree reports: rows whose flag field reads "*" are categories that drill
    // one level down to the rows under their code field.
    QString treeFlagField, treeCodeField;
    // Detail reports open a row's document from these fields.
    QString documentTypeField, documentIdField;
    // Run in its own transaction before the query (work columns the query reads).
    std::function<void(Tdm&)> prepare;
    // Captions of filter fields where the report names them otherwise than
    // the screen's default ("单位编号或名称：" for a party text).
    QMap<ReportFilter, QString> filterCaptions;

    bool takes(ReportFilter f) const { return filters.contains(f); }
    bool isTree() const { return !treeCodeField.isEmpty(); }
};

// The marker every total row carries.
inline QString TotalMarker() { return QStringLiteral("合计"); }

} // namespace cs
