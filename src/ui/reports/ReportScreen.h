#pragma once
// The one screen of every named report: the filters its declaration takes,
// "查找", the grid (total rows painted, footer sums without them), "打印"
// (through the report's template, or the grid printed as it is shown),
// "打印设计", "导出EXCEL", "字段设置" in the grid's menu, the tree drill-down
// with "返回" for tree reports, the report's own drill commands, and a chart
// where one is asked for. Screens of the stock and movement areas are a
// declaration (src/core/reports) plus what ReportCommands.cpp adds here.
#include "core/db/DataSet.h"
#include "core/reports/ReportDef.h"

#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class ReportChart;
class TGrid;

namespace cs {
struct FilterField;
}

class ReportScreen : public QDialog {
    Q_OBJECT
public:
    // Opens the screen on the report's default filters. Reads from Tdm::current().
    explicit ReportScreen(const QString& reportName, QWidget* parent = nullptr);
    ~ReportScreen() override;

    const cs::ReportDef& report() const { return *report_; }
    // The filters as the screen holds them; setting them fills the fields.
    cs::ReportParams params() const;
    void setParams(const cs::ReportParams& p);
    // Shows what the fixed party or item filter means ("单位名称：" of a drill).
    void setFixedCaption(const QString& text);
    // The party filter's "...": the party list "单位登记" of the report's
    // kind, searched for the name typed; the party chosen fills the fields.
    QToolButton* partyPickButton() const { return partyPick_; }
    // "经手人："'s "...": the operator list "人员供选".
    QToolButton* handlerPickButton() const { return handlerPick_; }

    // "查找": runs the report with the filters shown; an error is shown and
    // the rows stay as they were. True when it ran.
    bool find();
    // Runs another report of the same columns into this screen's grid (a
    // flat list beside a tree), with the filters shown changed by `adjust`.
    bool findWith(const QString& reportName, const std::function<void(cs::ReportParams&)>& adjust = {});
    // What the "查找" button runs instead of find() (a screen with a choice
    // of lists).
    void setFindCommand(std::function<void(ReportScreen&)> command);
    // True while the rows shown come from findWith.
    bool showsOtherReport() const { return shown_ != report_; }
    // A double click: on a category row of a tree report, the level under it.
    void openRow(int row);
    // "返回": clears a find filter first, then goes up a level; at the top
    // it closes the screen when closeAtTop is set.
    void goBack();
    void setCloseAtTop(bool on) { closeAtTop_ = on; }
    // "过滤" in memory: keeps the rows whose number, name, model or
    // specification contains the text; empty shows all again.
    void filterRows(const QString& text);
    // Keeps only the total rows ("只显示合计") or shows all again.
    void showTotalsOnly(bool on);

    // Adds a tool button running `command` on this screen; drill commands
    // that need a row do nothing on an empty list.
    QPushButton* addCommand(const QString& caption, std::function<void(ReportScreen&)> command, bool needsRow = true);
    // Puts an option (a check box) among the commands.
    void addToolWidget(QWidget* widget);
    // A double click on a row (of a report that is not a tree) runs `command`.
    void setRowCommand(std::function<void(ReportScreen&)> command);
    // Runs `then` after every "查找" that ran.
    void onFound(std::function<void(ReportScreen&)> then);
    // With `on`, changing a date, the party or item text or the order kind
    // runs "查找" at once (a company option of the order searches).
    void setFindOnChange(bool on) { findOnChange_ = on; }
    // The field of a filter, to fix or disable it; nullptr when not shown.
    QWidget* filterWidget(cs::ReportFilter filter) const;
    // Shows or hides the grid columns of these fields.
    void setColumnsVisible(const QStringList& fields, bool visible);
    // Puts a widget (a tree of categories) left of the grid.
    void setSideWidget(QWidget* widget);
    // Runs the report on the rows directly under a tree code; "返回" then
    // climbs the code's levels.
    void showLevel(const QString& parentCode);
    // A chart under the grid, refilled after every "查找" by `fill`.
    using ChartFiller = std::function<void(ReportScreen&, ReportChart&)>;
    void setChart(ChartFiller fill);

    void print();       // "打印"
    void designPrint(); // "打印设计"
    bool exportExcel(); // "导出EXCEL"
    // The variables a template of this report reads (filters as texts).
    QVariantMap printVariables() const;

    TGrid* grid() const { return grid_; }
    cs::DataSet& rows() { return rows_; }
    int currentRow() const;
    QVariant currentValue(const QString& field) const;
    QStringList levels() const { return levels_; }
    ReportChart* chart() const { return chart_; }
    QPushButton* button(const QString& caption) const;
    QMenu* gridMenu() const { return menu_; }
    // The screen name under which column settings and layouts are kept.
    QString settingsName() const;

public Q_SLOTS:
    void done(int result) override;

private:
    void buildFilters(QHBoxLayout* bar);
    void reactTo(const cs::FilterField& field, QWidget* editor);
    void changed(); // a filter the user changed
    QWidget* withPick(QWidget* field, std::function<void()> pick, QToolButton** button);
    QLineEdit* fixedField() const;
    QLineEdit* textFilter(cs::ReportFilter filter) const;
    void pickParty();
    void pickHandler();
    bool run(const cs::ReportDef& report, const cs::ReportParams& p);
    void showRows();

    const cs::ReportDef* report_;
    const cs::ReportDef* shown_; // the report whose rows are shown
    std::function<void(ReportScreen&)> findCommand_;
    cs::ReportParams params_;
    cs::DataSet rows_;
    cs::DataSet unfiltered_; // the rows before filterRows, while one is in force
    bool rowFilter_ = false;
    QStringList levels_; // parent codes of a tree report, top first
    TGrid* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QHBoxLayout* commands_ = nullptr;
    ReportChart* chart_ = nullptr;
    ChartFiller fillChart_;
    QHBoxLayout* filters_ = nullptr;
    QPushButton* findButton_ = nullptr;
    // The filter bar's editors, each with its line of the filter table.
    QVector<QPair<const cs::FilterField*, QWidget*>> editors_;
    std::function<void(ReportScreen&)> rowCommand_;
    std::vector<std::function<void(ReportScreen&)>> found_;
    bool findOnChange_ = false;
    bool settingParams_ = false;
    QToolButton* partyPick_ = nullptr;
    QToolButton* handlerPick_ = nullptr;
    bool closeAtTop_ = false;
    bool closed_ = false;
};
