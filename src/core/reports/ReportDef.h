#pragma once
// A named report: the filters it takes, one query built from them with every
// value bound, and the typed columns of its rows. Screens and the command line
// run reports by name (Reports.h); each report of the stock and movement areas
// is one declaration of this kind.
#include "core/db/ConnectionConfig.h"

#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>


#include <functional>

class Tdm;

namespace cs {

class DataSet;

// The filters a report may take. A report reads only those it declares.
struct ReportParams {
    QDate from, to;                               // period, both days included
    int warehouseId = 0;                          // 0: all warehouses
    int partyId = 0;                              // 0: no party chosen
    QString partyName;                            // part of a party's name (like '%…%')
    QString partyNumber;                          // part of a party's number (like '%…%')
    int itemId = 0;                               // 0: no item chosen
    QString itemText;                             // part of an item's name or model
    QString parentCode = QStringLiteral("00000"); // tree level: the rows directly under this code
    bool batch = false;                           // one row per node and batch
    QString batchNo;                              // the batch a stock card follows when batch is set
    bool includeUnposted = false;                 // count documents saved but not posted
    QString handler;                              // 经手人 (exact)
    QString maker;                                // 制单员 (exact); empty: every maker
    QString model;                                // part of an item's model (型号); replaces soldOnly when given
    bool soldOnly = false;                        // only rows with a quantity sold (只显示有销售数量)
    int year = 0, month = 0;                      // monthly reports
    // Order reports.
    QString customerOrderNo; // part of the customer's order number
    int orderKind = 0;       // 0 every order, else the djlx (cs::OrderKind)
    enum class OrderState { Both, Open, Completed } orderState = OrderState::Both;
    QString itemNumber;  // part of an item's number
    QString choiceField; // the field a "过滤条件：" choice names; empty: none
    QString choiceText;  // part of that field's text
    QDate dueDate;       // lines due on or before it
};

enum class ReportFilter {
    Period,
    Warehouse,
    Party, // partyId
    PartyName,
    Item, // itemId
    ItemText,
    Tree, // parentCode
    Batch,
    Unposted,
    Handler,
    Maker,
    YearMonth,
    OrderKind, // orderKind
    CustomerOrderNo,
    OrderState,
    ItemNumber,
    FieldChoice, // choiceField and choiceText
    DueDate,
    PartyNumber,
    Model, // model text and "只显示有销售数量"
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
// groupField, after that group's rows, with markerField reading "合计" (or
// markerText), copyFields taken from the group's first row, each target of
// captionsFrom taking that row's source field, the fixed values set, and
// sumFields added. Declared by name:
//   GroupTotals::by("dwid").markedIn("wp_mc").summing({…}).copying({…}).taking("wp_xh", "dw_mc")
struct GroupTotals {
    QString groupField;
    QString markerField;
    QStringList sumFields;
    QStringList copyFields;
    QMap<QString, QString> captionsFrom; // target → source
    QVariantMap fixedValues;
    QString markerText;

    static GroupTotals by(const QString& groupField)
    {
        GroupTotals t;
        t.groupField = groupField;
        return t;
    }
    GroupTotals markedIn(const QString& field, const QString& text = {}) const
    {
        GroupTotals t = *this;
        t.markerField = field;
        t.markerText = text;
        return t;
    }
    GroupTotals summing(const QStringList& fields) const
    {
        GroupTotals t = *this;
        t.sumFields = fields;
        return t;
    }
    GroupTotals copying(const QStringList& fields) const
    {
        GroupTotals t = *this;
        t.copyFields = fields;
        return t;
    }
    GroupTotals taking(const QString& target, const QString& source) const
    {
        GroupTotals t = *this;
        t.captionsFrom.insert(target, source);
        return t;
    }
    GroupTotals fixing(const QString& field, const QVariant& value) const
    {
        GroupTotals t = *this;
        t.fixedValues.insert(field, value);
        return t;
    }
};

struct ReportDef {
    QString name;         // what screens and `cangshu-cli report` call it
    QString screen;       // the screen class that shows it
    QString title;        // window caption
    QString right;        // right code tested before it opens; empty for none
    QString templateName; // print template; empty: the grid prints itself
    QVector<ReportFilter> filters;
    QVector<ReportColumn> columns;
    std::function<ReportQuery(Backend, const ReportParams&)> build;
    GroupTotals totals; // groupField empty: no total rows
    // Tree reports: rows whose flag field reads "*" are categories that drill
    // one level down to the rows under their code field.
    QString treeFlagField, treeCodeField;
    // Detail reports open a row's document from these fields.
    QString documentTypeField, documentIdField;
    // Work the report does before its query (the order summaries refresh
    // the lines' actual quantities).
    std::function<void(Tdm&)> before;
    // The labels of filter fields where they differ from the usual ones, and
    // the choices of a "过滤条件：" list (caption, field), the first chosen
    // at start unless choiceNoneFirst.
    QMap<ReportFilter, QString> filterLabels;
    QVector<QPair<QString, QString>> fieldChoices;
    bool choiceNoneFirst = false;
    // The kind of party the "..." pick offers: "K" customers, "G" suppliers;
    // empty: the party is typed, without a pick.
    QString partyKind = QStringLiteral("K");
    // Print templates that lay the rows out otherwise than one per detail
    // row get them reshaped here: named tables and extra variables.
    std::function<void(const DataSet& rows, QVariantMap& variables, QMap<QString, QVector<QVariantMap>>& tables)> shapePrint;

    // The screen name its column settings are kept under; empty: the screen
    // class without its T ("Tfrm_xspb1" keeps "frm_xspb1").
    QString settingsName;

    bool takes(ReportFilter f) const { return filters.contains(f); }
    QString settingsKey() const { return settingsName.isEmpty() ? screen.mid(1) : settingsName; }
    bool isTree() const { return !treeCodeField.isEmpty(); }
};

// The marker every total row carries.
inline QString TotalMarker() { return QStringLiteral("合计"); }
// What the marker field of a report's total rows reads.
inline QString TotalMarker(const GroupTotals& t) { return t.markerText.isEmpty() ? TotalMarker() : t.markerText; }

} // namespace cs
