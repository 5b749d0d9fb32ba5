// The report screens of the stock and movement areas: which named report each
// command opens, whether it runs at once, and the drill commands it adds.
#include "ui/reports/ReportCommands.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/parties/PartyQueries.h"
#include "core/reports/ReportChoices.h"
#include "core/reports/Reports.h"
#include "core/reports/StockLimits.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/ShowItemCard.h"
#include "ui/reports/ReportChart.h"
#include "ui/reports/ReportScreen.h"
#include "ui/reports/Tfrm_xscbgl.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/TGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace cs {
namespace {

// "调阅单据": the row's document in view mode.
void openRowDocument(ReportScreen& s)
{
    // The report definition names which columns hold the document type and id; the current row's
    // values pick the document.
    const ReportDef& r = s.report();
    OpenDocument(s.currentValue(r.documentTypeField).toInt(), s.currentValue(r.documentIdField).toInt(), kViewMode);
}

// Opens a report screen modally on `params`, runs it and shows `caption`
// in its fixed field.
void openDetail(ReportScreen& from, const QString& report, const ReportParams& params, const QString& caption)
{
    // Parented to the source screen and shown with exec: the caller waits until the detail closes,
    // and the detail is destroyed on return.
    ReportScreen detail(report, &from);
    detail.setParams(params);
    detail.setFixedCaption(caption);
    // "调阅单据" is offered only when the detail report names a document id column.
    if (!detail.report().documentIdField.isEmpty())
        detail.addCommand(QStringLiteral("调阅单据"), openRowDocument);
    detail.find();
    detail.exec();
}

// "明细账" of a summary by party or by item: the lines of the row's party or item.
void addPartyDrill(ReportScreen& s, const QString& detail)
{
    s.addCommand(QStringLiteral("明细账"), [detail](ReportScreen& s) {
        // Starts from the summary's own params, so the detail covers the same period and filters
        // with only the party changed; the caption comes from a name lookup by id, not from the
        // row.
        ReportParams p = s.params();
        p.partyId = s.currentValue(QStringLiteral("dwid")).toInt();
        openDetail(s, detail, p, PartyNameOf(Tdm::current(), p.partyId));
    });
}

void addItemDrill(ReportScreen& s, const QString& detail, const QString& itemField)
{
    // Each summary names its own item id column; byItem passes "sub_wpid".
    s.addCommand(QStringLiteral("明细账"), [detail, itemField](ReportScreen& s) {
        ReportParams p = s.params();
        p.itemId = s.currentValue(itemField).toInt();
        openDetail(s, detail, p, ItemNameOf(Tdm::current(), p.itemId));
    });
}

// The summaries' chart: amount per month of the period.
void monthlyChart(ReportScreen& s, const QString& report, const QString& title)
{
    s.setChart([report, title](ReportScreen& s, ReportChart& chart) {
        // The chart runs a separate monthly report on the screen's current params instead of using
        // the grid's rows.
        const DataSet rows = RunReport(Tdm::current(), report, s.params());
        QStringList labels;
        QVector<double> values;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const int ym = rows.value(r, QStringLiteral("yymm")).toInt();
            // The year is ym / 100 and the month ym % 100, zero-padded to two digits, so month 7
            // shows as "07".
            labels << QStringLiteral("%1-%2").arg(ym / 100).arg(ym % 100, 2, 10, QLatin1Char('0'));
            values << rows.value(r, QStringLiteral("sub_wpje")).toDouble();
        }
        chart.setBars(title, labels, values);
    });
}

// "过滤": keeps the rows whose number, name, model or specification holds
// the text; "返回" shows them all again. Returns the text field.
QLineEdit* addRowFilter(ReportScreen& s)
{
    auto* text = new QLineEdit(&s);
    text->setPlaceholderText(QStringLiteral("编号、名称、型号、规格"));
    s.addToolWidget(text);
    s.addCommand(
        QStringLiteral("过滤"), [text](ReportScreen& s) { s.filterRows(text->text().trimmed()); }, false);
    return text;
}

ReportScreen* screen(const QString& report, bool runAtOnce, QWidget* parent = nullptr)
{
    auto* s = new ReportScreen(report, parent);
    // Without runAtOnce the grid stays empty until "查找".
    if (runAtOnce)
        s->find();
    return s;
}

// Stock status: drill-down, "明细账" (the stock card of the row's item),
// "全部列表", and stock value per top-level category as a chart.
ReportScreen* stockStatus(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("库存状况"), parent);
    addRowFilter(*s);
    s->addCommand(
        QStringLiteral("全部列表"),
        [](ReportScreen& s) {
            ReportParams p = s.params();
            // "00000" is the root code, the same key the category tree's root uses, so the full
            // list starts from the top.
            p.parentCode = QStringLiteral("00000");
            ReportScreen all(QStringLiteral("库存状况全部列表"), &s);
            all.setParams(p);
            all.find();
            all.exec();
        },
        false);
    s->addCommand(QStringLiteral("明细账"), [](ReportScreen& s) {
        // Rows marked "*" are the ones the chart counts as categories; they have no stock card, so
        // "明细账" does nothing on them.
        if (s.currentValue(QStringLiteral("wp_sfxj")).toString().trimmed() == QLatin1String("*"))
            return;
        const ReportParams status = s.params();
        // The card starts from default params, not the status screen's, keeping only its warehouse
        // and batch setting; the batch number comes from the row.
        ReportParams p = DefaultReportParams(Tdm::current());
        p.itemId = s.currentValue(QStringLiteral("id")).toInt();
        p.warehouseId = status.warehouseId;
        p.batch = status.batch;
        p.batchNo = s.currentValue(QStringLiteral("sub_ph")).toString();
        ReportScreen card(QStringLiteral("库存明细账"), &s);
        card.setParams(p);
        card.setFixedCaption(s.currentValue(QStringLiteral("wp_mc")).toString());
        card.addCommand(QStringLiteral("查看"), openRowDocument);
        card.addCommand(
            QStringLiteral("查看物品资料"), [id = p.itemId](ReportScreen& c) { ShowItemCard(id, false, &c); }, false);
        card.find();
        card.exec();
    });
    s->setChart([](ReportScreen& s, ReportChart& chart) {
        ReportParams p = s.params();
        // The chart always runs 库存状况 at the root with batch off, whatever level the grid shows, so
        // it always shows the top categories.
        p.parentCode = QStringLiteral("00000");
        p.batch = false;
        const DataSet top = RunReport(Tdm::current(), QStringLiteral("库存状况"), p);
        QStringList labels;
        QVector<double> values;
        for (int r = 0; r < top.recordCount(); ++r)
            if (top.value(r, QStringLiteral("wp_sfxj")).toString().trimmed() == QLatin1String("*")) {
                labels << top.value(r, QStringLiteral("wp_mc")).toString();
                values << top.value(r, QStringLiteral("zje")).toDouble();
            }
        chart.setBars(QStringLiteral("各大类库存成本"), labels, values);
    });
    s->find();
    return s;
}

// "库存上下限设置": the limits edit in place, saved row by row.
void stockLimits(QWidget* parent)
{
    ReportScreen s(QStringLiteral("库存上下限设置"), parent);
    // The columns are copied, changed and set back, so only "xx1" and "xx2" become editable.
    QVector<GridColumn> columns = s.grid()->columns();
    for (GridColumn& c : columns)
        if (c.field == QLatin1String("xx1") || c.field == QLatin1String("xx2"))
            c.readOnly = false;
    s.grid()->setColumns(columns);
    // s lives on the stack until exec returns and is the connection's context, so the reference
    // captured here stays valid while the slot can run.
    QObject::connect(s.grid(), &TGrid::cellEdited, &s, [&s](int row, const QString& field) {
        DataSet& rows = s.rows();
        const int item = rows.value(row, QStringLiteral("id")).toInt();
        // Limits are saved per item and per the warehouse chosen in the params.
        const int warehouse = s.params().warehouseId;
        const bool saved = runCommand([&] {
            SaveStockLimit(Tdm::current(), item, warehouse, rows.value(row, QStringLiteral("xx1")).toDouble(),
                           rows.value(row, QStringLiteral("xx2")).toDouble());
        });
        if (saved)
            return;
        // Without a warehouse the edit is simply refused ("请选择好仓库").
        if (warehouse > 0)
            messages().info(QStringLiteral("保存失败"), QStringLiteral("提示"));
        // A refused value is not kept: the row shows the stored limits again
        // and, with a warehouse chosen, the cell opens for another try.
        // Queued, as the grid is still inside the edit that brought us here.
        QMetaObject::invokeMethod(
            &s,
            [&s, row, item, warehouse, field] {
                DataSet& rows = s.rows();
                // The queued call runs after the edit; if the grid was run again meanwhile, the
                // row may be gone or hold another item, and then nothing is touched.
                if (row >= rows.recordCount() || rows.value(row, QStringLiteral("id")).toInt() != item)
                    return;
                QPair<QVariant, QVariant> stored;
                // If the stored limits cannot be read, the refused value stays shown.
                if (!runCommand([&] { stored = StoredStockLimit(Tdm::current(), item, warehouse); }))
                    return;
                rows.setValue(row, rows.fieldIndex(QStringLiteral("xx1")), stored.first);
                rows.setValue(row, rows.fieldIndex(QStringLiteral("xx2")), stored.second);
                s.grid()->refresh();
                const QVector<GridColumn>& columns = s.grid()->model()->columns();
                // The loop finds the grid column of the edited field and opens that cell again;
                // its condition stops it at once when no warehouse is chosen.
                for (int c = 0; c < columns.size() && warehouse > 0; ++c)
                    if (columns[c].field == field) {
                        const QModelIndex cell = s.grid()->model()->index(row, c);
                        s.grid()->view()->setCurrentIndex(cell);
                        s.grid()->view()->edit(cell);
                    }
            },
            Qt::QueuedConnection);
    });
    s.find();
    s.exec();
}

// Wraps a screen factory so the command shows the screen modally and deletes it when exec returns;
// the nullptr result leaves the caller no widget to host.
template <class F> CommandRunner modal(F make)
{
    return [make](QWidget* parent) -> QWidget* {
        std::unique_ptr<ReportScreen> s(make(parent));
        s->exec();
        return nullptr;
    };
}

ReportScreen* salesByParty(QWidget* parent)
{
    // Runs at once, with "明细账" per party into 销售明细表 and the monthly sales chart.
    ReportScreen* s = new ReportScreen(QStringLiteral("销售汇总表"), parent);
    addPartyDrill(*s, QStringLiteral("销售明细表"));
    monthlyChart(*s, QStringLiteral("销售月度金额"), QStringLiteral("每月销售金额"));
    s->find();
    return s;
}

ReportScreen* byItem(const QString& report, const QString& detail, QWidget* parent)
{
    ReportScreen* s = new ReportScreen(report, parent);
    addItemDrill(*s, detail, QStringLiteral("sub_wpid"));
    auto* onlyTotals = new QCheckBox(QStringLiteral("只显示合计"), s);
    // Toggling the box switches to totals only without running the report again.
    QObject::connect(onlyTotals, &QCheckBox::toggled, s, [s](bool on) { s->showTotalsOnly(on); });
    s->addToolWidget(onlyTotals);
    s->find();
    return s;
}

ReportScreen* purchasesByParty(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("采购汇总表"), parent);
    addPartyDrill(*s, QStringLiteral("采购明细表"));
    monthlyChart(*s, QStringLiteral("采购月度金额"), QStringLiteral("每月采购金额"));
    s->find();
    return s;
}

ReportScreen* monthlySales(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("客户销售月汇总表"), parent);
    s->addCommand(
        QStringLiteral("月明细表"),
        [](ReportScreen& s) {
            // Without a current row there is nothing to drill into, so a message is shown instead.
            if (s.currentRow() < 0) {
                messages().info(QStringLiteral("没有要看的明细表"), QStringLiteral("提示"));
                return;
            }
            ReportParams p = s.params();
            p.partyId = s.currentValue(QStringLiteral("dwid")).toInt();
            openDetail(s, QStringLiteral("客户销售月明细表"), p, s.currentValue(QStringLiteral("dw_mc")).toString());
        },
        false);
    s->find();
    return s;
}

ReportScreen* otherByParty(QWidget* parent)
{
    // Opens without running; the grid fills on "查找".
    ReportScreen* s = new ReportScreen(QStringLiteral("出入汇总表"), parent);
    s->addCommand(QStringLiteral("明细账"), [](ReportScreen& s) {
        ReportParams p = s.params();
        p.partyId = s.currentValue(QStringLiteral("dwid")).toInt();
        openDetail(s, QStringLiteral("其他出入库明细账"), p, s.currentValue(QStringLiteral("dw_mc")).toString());
    });
    return s;
}

// 收发存报表: "目录树" of categories left of the grid; the root shows every
// item, a category the items directly under it. Nothing runs before a click or "查找".
ReportScreen* receiptsIssuesBalance(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("收发存报表"), parent);
    auto* tree = new QTreeWidget(s);
    tree->setObjectName(QStringLiteral("目录树"));
    tree->setHeaderHidden(true);
    DataSet categories = ItemCategories(Tdm::current());
    BuildCodeTree(tree, categories, 5, QStringLiteral("所有物料"), QStringLiteral("00000"));
    tree->expandToDepth(0);
    // A click shows the clicked node's level by its key.
    QObject::connect(tree, &QTreeWidget::itemClicked, s, [s](QTreeWidgetItem* node) { s->showLevel(TreeNodeKey(node)); });
    s->setSideWidget(tree);
    return s;
}

// 销售发货汇总表: the category levels, or with "全部范围" every item and
// category at once; "全部" lists every item sold. "查找" after such a list
// shows again the level of the row it stands on.
ReportScreen* deliveries(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("销售发货汇总表"), parent);
    s->setCloseAtTop(true);
    auto* wholeRange = new QCheckBox(QStringLiteral("全部范围"), s);
    wholeRange->setObjectName(QStringLiteral("全部范围"));
    s->addToolWidget(wholeRange);
    // Three cases: "全部范围" runs the whole-range report; after another report's list, a current row
    // shows again its own level by "wp_sjbm"; otherwise the usual find.
    s->setFindCommand([wholeRange](ReportScreen& s) {
        if (wholeRange->isChecked())
            s.findWith(QStringLiteral("销售发货汇总表全部"));
        else if (s.showsOtherReport() && s.currentRow() >= 0)
            s.showLevel(s.currentValue(QStringLiteral("wp_sjbm")).toString());
        else
            s.find();
    });
    s->addCommand(
        QStringLiteral("全部"),
        [](ReportScreen& s) {
            s.findWith(QStringLiteral("销售发货汇总表全部"), [](ReportParams& p) {
                // The model filter is cleared and soldOnly set, so the list covers every item sold
                // whatever model was entered.
                p.model.clear();
                p.soldOnly = true;
            });
        },
        false);
    s->find();
    return s;
}

// 其他入库汇总表: "生成" the top level of the period, the drill-down, "过滤",
// and "展开查询" every item received flat, kept to the filter's text.
ReportScreen* otherReceipts(QWidget* parent)
{
    ReportScreen* s = new ReportScreen(QStringLiteral("其他入库汇总表"), parent);
    // "查找" is renamed "生成" and, through the find command, always shows the top level "00000".
    s->button(QStringLiteral("查找"))->setText(QStringLiteral("生成"));
    s->setFindCommand([](ReportScreen& s) { s.showLevel(QStringLiteral("00000")); });
    QLineEdit* text = addRowFilter(*s);
    s->addCommand(
        QStringLiteral("展开查询"),
        [text](ReportScreen& s) {
            // The expanded list is limited by the filter field's trimmed text.
            s.findWith(QStringLiteral("其他入库汇总表展开"), [text](ReportParams& p) { p.itemText = text->text().trimmed(); });
        },
        false);
    s->find();
    return s;
}

} // namespace

void RegisterReportCommands()
{
    RegisterCommand(QStringLiteral("库存状况表"), [](QWidget* parent) -> QWidget* { return stockStatus(parent); });
    RegisterCommand(QStringLiteral("库存上下限设置"), [](QWidget* parent) -> QWidget* {
        stockLimits(parent);
        return nullptr;
    });
    // One factory serves both the plain and the navigation name of the shortage list.
    const auto shortage = [](QWidget* parent) -> QWidget* { return screen(QStringLiteral("缺料表"), true, parent); };
    RegisterCommand(QStringLiteral("缺料表"), shortage);
    RegisterCommand(QStringLiteral("导航:库存缺料表"), shortage);
    // Wrapped in modal, so the screen is shown modally and never hosted.
    RegisterCommand(QStringLiteral("导航:其他入库汇总表"), modal(otherReceipts));

    RegisterCommand(QStringLiteral("销售汇总表"), [](QWidget* parent) -> QWidget* { return salesByParty(parent); });
    RegisterCommand(QStringLiteral("导航:发出销售物品汇总表"), [](QWidget* parent) -> QWidget* { return salesByParty(parent); });
    // Shown modally under this name; the navigation name below opens the same screen as a hosted
    // widget.
    RegisterCommand(QStringLiteral("销售明细表"),
                    modal([](QWidget* p) { return byItem(QStringLiteral("销售商品汇总表"), QStringLiteral("销售商品明细表"), p); }));
    RegisterCommand(QStringLiteral("导航:客户销售物品汇总表"), [](QWidget* parent) -> QWidget* {
        return byItem(QStringLiteral("销售商品汇总表"), QStringLiteral("销售商品明细表"), parent);
    });
    RegisterCommand(QStringLiteral("采购入库汇总表"), [](QWidget* parent) -> QWidget* { return purchasesByParty(parent); });
    RegisterCommand(QStringLiteral("采购入库明细表"),
                    modal([](QWidget* p) { return byItem(QStringLiteral("采购商品汇总表"), QStringLiteral("采购商品明细表"), p); }));

    // The same factory is shown modally as 收发存报表 and hosted under the navigation name.
    const auto balance = [](QWidget* parent) { return receiptsIssuesBalance(parent); };
    RegisterCommand(QStringLiteral("收发存报表"), modal(balance));
    RegisterCommand(QStringLiteral("导航:全能进销存报表"), [balance](QWidget* parent) -> QWidget* { return balance(parent); });
    RegisterCommand(QStringLiteral("销售发货汇总表"), [](QWidget* parent) -> QWidget* { return deliveries(parent); });
    RegisterCommand(QStringLiteral("导航:客户销售月汇总表"), modal(monthlySales));
    RegisterCommand(QStringLiteral("导航:按销售员明细表"), [](QWidget* parent) -> QWidget* {
        ReportScreen* s = screen(QStringLiteral("按销售员明细表"), false, parent);
        s->addCommand(QStringLiteral("调阅单据"), openRowDocument);
        return s;
    });
    RegisterCommand(QStringLiteral("导航:出入库物品汇总表"), [](QWidget* parent) -> QWidget* { return otherByParty(parent); });
    RegisterCommand(QStringLiteral("导航:报损、报溢单汇总表"),
                    [](QWidget* parent) -> QWidget* { return screen(QStringLiteral("报损、报溢单汇总表"), true, parent); });
    RegisterCommand(QStringLiteral("导航:采购进货单客户汇总表"),
                    [](QWidget* parent) -> QWidget* { return screen(QStringLiteral("采购进货单客户汇总表"), false, parent); });
    RegisterCommand(QStringLiteral("销售成本录入"), [](QWidget* parent) -> QWidget* {
        // The cost entry form runs modally on the stack; nothing is returned to host.
        Tfrm_xscbgl screen(parent);
        screen.exec();
        return nullptr;
    });
}

} // namespace cs
