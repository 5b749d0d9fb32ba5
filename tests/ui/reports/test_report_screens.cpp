// The report screens: stock status down the item tree and back, a summary
// with its chart, a detail opening its document with "调阅单据", the delivery
// summary's whole-tree lists, the "..." picks of party and handler, and the
// stock limits refusing an edit.
#include "core/frame/DocType.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/frame/TWEXTOOL.h"
#include "core/reports/ReportChoices.h"
#include "core/reports/Reports.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ModalDialog.h"
#include "support/PostedDocuments.h"
#include "support/ScreenCompany.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/reports/ReportChart.h"
#include "ui/reports/ReportCommands.h"
#include "ui/reports/ReportScreen.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace cs::test;

namespace {

// Saves and posts a one-line document built by NewHeader and PlainLine, then returns its id. The
// static counter numbers the documents R1, R2 and so on, and keeps counting across every test in
// the run, so no two calls share a number.
int postDocument(int type, const QDate& date, int party, int warehouse, int item, double qty, double price)
{
    static int number = 0;
    return cs::SaveAndPostDocument(Tdm::current(), NewHeader(type, date, party, warehouse, QStringLiteral("R%1").arg(++number)),
                                   {PlainLine(item, qty, price)});
}

// Returns the cell texts of the first column bound to field, or an empty list when no column is.
QStringList column(TGrid* grid, const QString& field)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->columns()[c].field == field)
            return ColumnTexts(grid, c);
    return {};
}

// Returns the first visible top-level widget of type T, or null if there is none. Hidden ones are
// passed over. This is how a report that RunCommand opened as its own window is found.
template <class T> T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

// Each test starts from a company where the category 五金 holds the item 螺栓. Two posted documents of
// type 11 from the supplier bring in 10 and 5 at price 2. One of type 21 to the customer takes out
// 3 at price 9. All are dated the first of the server month.
class TestReportScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterReportCommands();
    }
    void init()
    {
        company_.open(ScreenCompany::Login::Administrator);
        const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
        // Taking the first of the month puts all three documents in one month, so the sales chart
        // has a single bar.
        day_ = QDate(today.year(), today.month(), 1);
        warehouse_ = cs::test::NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        supplier_ = NewParty(Tdm::current(), QStringLiteral("供应商甲"), QStringLiteral("G"));
        // The apostrophe in this name is later expected back unchanged in the sales summary's
        // rows.
        customer_ = NewParty(Tdm::current(), QStringLiteral("客户'乙"), QStringLiteral("K"));
        group_ = NewItem(Tdm::current(), QStringLiteral("五金"), QStringLiteral("G1"));
        // parentCode places 螺栓 under the category's code, which is what lets the stock tree drill
        // from 五金 down to 螺栓.
        item_ = NewItem(Tdm::current(), QStringLiteral("螺栓"), QStringLiteral("B01"), {.parentCode = ItemCode(Tdm::current(), group_)});
        postDocument(11, day_, supplier_, warehouse_, item_, 10, 2);
        postDocument(11, day_, supplier_, warehouse_, item_, 5, 2);
        // Only this document's id is kept, because the detail test expects exactly this document
        // to be opened.
        delivery_ = postDocument(21, day_, customer_, warehouse_, item_, 3, 9);
    }
    void cleanup()
    {
        // Collects every top-level report screen a test left open and deletes them. QPointer turns
        // null when deleting one screen has already deleted another, and deleting null does
        // nothing.
        QList<QPointer<QWidget>> screens;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportScreen*>(w))
                screens << w;
        for (const QPointer<QWidget>& w : screens)
            delete w.data();
        company_.close();
    }

    void stockStatusDrillsDownTheTreeAndBack()
    {
        // The screen is built straight from the report name, not through a command. find runs it
        // before it is shown.
        ReportScreen screen(QStringLiteral("库存状况"));
        QVERIFY(screen.find());
        const int top = SelectRow(screen.grid(), QStringLiteral("id"), group_, 1);
        QVERIFY(top >= 0);
        const QStringList topNames = column(screen.grid(), QStringLiteral("wp_mc"));
        QCOMPARE(topNames.at(top), QStringLiteral("五金"));
        // 12 is the 10 and 5 received less the 3 delivered, shown on the category row. wp_sfxj
        // marks that row with *.
        QCOMPARE(column(screen.grid(), QStringLiteral("zsl")).at(top), QStringLiteral("12"));
        QCOMPARE(column(screen.grid(), QStringLiteral("wp_sfxj")).at(top), QStringLiteral("*"));

        screen.show();
        // Double-clicking the category row drills into it. Its code is appended to levels after
        // the root entry, and the grid then lists only the items under it.
        DoubleClickCurrentRow(screen.grid()->view());
        QCOMPARE(screen.levels(), (QStringList{QStringLiteral("00000"), ItemCode(Tdm::current(), group_)}));
        QCOMPARE(column(screen.grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});
        QCOMPARE(column(screen.grid(), QStringLiteral("zsl")), QStringList{QStringLiteral("12")});
        // The 数量 footer sums the one row left, giving 12.
        QCOMPARE(screen.grid()->footerText(Titles(screen.grid()).indexOf(QStringLiteral("数量"))), QStringLiteral("12"));

        // An item row does not drill; "返回" first lifts a filter, then goes
        // back to the top, and there stays.
        DoubleClickCurrentRow(screen.grid()->view());
        // Double-clicking an item row adds no level, so levels stay at two entries.
        QCOMPARE(screen.levels().size(), 2);
        // A filter that matches nothing empties the grid without changing the level.
        screen.filterRows(QStringLiteral("没有这个"));
        QCOMPARE(screen.grid()->model()->rowCount(), 0);
        // The first 返回 only lifts the filter, which brings 螺栓 back at the same level.
        screen.button(QStringLiteral("返回"))->click();
        QCOMPARE(column(screen.grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});
        QCOMPARE(screen.levels().size(), 2);
        // The second 返回 climbs to the root and lists the same top rows as before the drill.
        screen.button(QStringLiteral("返回"))->click();
        QCOMPARE(screen.levels(), QStringList{QStringLiteral("00000")});
        QCOMPARE(column(screen.grid(), QStringLiteral("wp_mc")), topNames);
        // At the root 返回 has nowhere to go: levels stay at the root entry and the screen stays
        // open rather than closing.
        screen.button(QStringLiteral("返回"))->click();
        QCOMPARE(screen.levels(), QStringList{QStringLiteral("00000")});
        QVERIFY(screen.isVisible());
    }

    void salesSummaryShowsTotalRowsAndItsMonthlyChart()
    {
        // This command opens the report as a top-level window, which topLevel then finds.
        QVERIFY(cs::RunCommand(QStringLiteral("销售汇总表"), nullptr));
        ReportScreen* screen = topLevel<ReportScreen>();
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("销售汇总表AAA"));
        // The grid holds one item row and one total row. The total row is the marked one, and its
        // wp_xh names the customer, apostrophe included.
        QCOMPARE(column(screen->grid(), QStringLiteral("wp_mc")), (QStringList{QStringLiteral("螺栓"), QStringLiteral("合计")}));
        QCOMPARE(column(screen->grid(), QStringLiteral("wp_xh")).last(), QStringLiteral("客户'乙"));
        QVERIFY(screen->grid()->isMarkedRow(1));
        // The footer counts the sale once, not again through its total row.
        const int amount = Titles(screen->grid()).indexOf(QStringLiteral("金额"));
        // The only sale is 3 at 9, giving 27.00. Counting the total row as well would double the
        // footer to 54.00.
        QCOMPARE(screen->grid()->footerText(amount), QStringLiteral("27.00"));

        QVERIFY(screen->chart());
        // One month with sales gives one label, the year and month of day_, and one value, 27.
        QCOMPARE(screen->chart()->labels(), QStringList{day_.toString(QStringLiteral("yyyy-MM"))});
        QCOMPARE(screen->chart()->values(), QVector<double>{27});
        // The PNG goes into the company's home directory, and it must load back with a width, so
        // an image was really written.
        const QString png = company_.home.filePath(QStringLiteral("chart.png"));
        QVERIFY(screen->chart()->savePng(png));
        QVERIFY(QImage(png).width() > 0);

        // Screenshots for the documentation: CANGSHU_SCREENSHOT_DIR=docs/screenshots.
        const QString dir = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            screen->resize(1366, 768);
            QVERIFY(screen->grab().save(QDir(dir).filePath(QStringLiteral("sales_summary.png"))));
        }
    }

    void detailOpensItsDocumentWithTheDrillCommand()
    {
        int openedType = 0, openedId = 0;
        const auto previous = cs::RegisterDocumentScreen(21, [&](int id, bool viewMode) {
            openedType = 21;
            openedId = viewMode ? id : -id;
            return true;
        });
        QVERIFY(cs::RunCommand(QStringLiteral("销售汇总表"), nullptr));
        ReportScreen* summary = topLevel<ReportScreen>();
        QVERIFY(summary);
        // The 螺栓 row is made current, so 明细账 opens the detail for that item.
        SelectRow(summary->grid(), QStringLiteral("wp_mc"), QStringLiteral("螺栓"), 1);
        bool reached = false;
        // The handler is set before the click because the detail opens modally and the click
        // returns only after the handler has run. reached proves it ran at all.
        OnModal<ReportScreen>([&](ReportScreen* detail) {
            reached = true;
            QCOMPARE(detail->report().name, QStringLiteral("销售明细表"));
            // The detail has exactly one row, the single sale of 螺栓.
            QCOMPARE(column(detail->grid(), QStringLiteral("djbh")).size(), 1);
            detail->button(QStringLiteral("调阅单据"))->click();
        });
        summary->button(QStringLiteral("明细账"))->click();
        QVERIFY(reached);
        QCOMPARE(openedType, 21);
        QCOMPARE(openedId, delivery_);
        // The opener that was registered before this test is put back.
        cs::RegisterDocumentScreen(21, previous);
    }

    void deliverySummaryListsTheWholeTreeAndFindsTheRowsLevelAgain()
    {
        // The host owns the report's tab. Command pages point at it only while the command runs,
        // and the screen stays hosted afterwards.
        std::unique_ptr<QTabWidget> pages(cs::CreateHostPages(new QWidget));
        cs::SetCommandPages(pages.get());
        const bool ran = cs::RunCommand(QStringLiteral("销售发货汇总表"), nullptr);
        cs::SetCommandPages(nullptr);
        QVERIFY(ran);
        auto* screen = qobject_cast<ReportScreen*>(cs::ActiveHostedScreen(pages.get()));
        QVERIFY(screen);
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("销售发货汇总表"));
        const int top = SelectRow(screen->grid(), QStringLiteral("id"), group_, 1);
        QVERIFY(top >= 0);
        // The category row shows the 3 delivered of its one item.
        QCOMPARE(column(screen->grid(), QStringLiteral("zsl")).at(top), QStringLiteral("3"));

        // "全部范围": every row of the tree; the category sells nothing of its own.
        auto* wholeRange = screen->findChild<QCheckBox*>(QStringLiteral("全部范围"));
        QVERIFY(wholeRange);
        // Ticking 全部范围 and searching switches the screen to another report that lists every row of
        // the tree, which showsOtherReport reports.
        wholeRange->setChecked(true);
        screen->button(QStringLiteral("查找"))->click();
        QVERIFY(screen->showsOtherReport());
        const QStringList names = column(screen->grid(), QStringLiteral("wp_mc"));
        const QStringList sold = column(screen->grid(), QStringLiteral("zsl"));
        QVERIFY(names.contains(QStringLiteral("五金")) && names.contains(QStringLiteral("螺栓")));
        // The category's zsl is empty rather than 0, while the item keeps its 3.
        QCOMPARE(sold.at(names.indexOf(QStringLiteral("五金"))), QString());
        QCOMPARE(sold.at(names.indexOf(QStringLiteral("螺栓"))), QStringLiteral("3"));

        // Unticked, "查找" shows the level of the row the cursor is on, and
        // "返回" climbs from there.
        SelectRow(screen->grid(), QStringLiteral("id"), item_, 1);
        // With the cursor on the item row, unticking and searching returns to that row's level:
        // the root, then the category's code.
        wholeRange->setChecked(false);
        screen->button(QStringLiteral("查找"))->click();
        QVERIFY(!screen->showsOtherReport());
        QCOMPARE(screen->levels(), (QStringList{QStringLiteral("00000"), ItemCode(Tdm::current(), group_)}));
        QCOMPARE(column(screen->grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});

        const QString dir = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            pages->resize(1366, 768);
            pages->show();
            QVERIFY(pages->grab().save(QDir(dir).filePath(QStringLiteral("delivery_summary.png"))));
        }

        // "全部": the items sold, whatever the model text says.
        cs::ReportParams p = screen->params();
        // The model text matches nothing, yet 全部 still lists 螺栓, so that button ignores the model
        // filter.
        p.model = QStringLiteral("没有这个型号");
        screen->setParams(p);
        screen->button(QStringLiteral("全部"))->click();
        QCOMPARE(column(screen->grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});
    }

    // Every report's filter bar shows the params it is given and reads back
    // the same: each editor is tied to its own member, and the lists offer
    // the values they stand for.
    void everyReportsFiltersReadBackWhatTheyShow()
    {
        // Read once for all reports. value(0) below yields an empty string when the list is empty.
        const QStringList makers = cs::MakerChoices(Tdm::current());
        // Every defined report is built in turn. Each gets the same set of params members
        // assigned, and all of them are read back.
        for (const cs::ReportDef& r : cs::AllReports()) {
            ReportScreen screen(r.name);
            cs::ReportParams p = screen.params();
            p.from = QDate(2024, 2, 3);
            p.to = QDate(2024, 5, 6);
            p.dueDate = QDate(2024, 7, 8);
            p.warehouseId = warehouse_;
            p.partyName = QStringLiteral("甲");
            p.partyNumber = QStringLiteral("P1");
            p.itemText = QStringLiteral("栓");
            p.itemNumber = QStringLiteral("B0");
            p.handler = QStringLiteral("张三");
            p.model = QStringLiteral("M8");
            p.customerOrderNo = QStringLiteral("PO-1");
            p.choiceText = QStringLiteral("x");
            // The choice field must be one the report offers, so the second part of its last
            // fieldChoices entry is used, or an empty string when it offers none.
            p.choiceField = r.fieldChoices.isEmpty() ? QString() : r.fieldChoices.last().second;
            p.soldOnly = p.batch = p.includeUnposted = true;
            p.year = 2023;
            p.month = 7;
            p.maker = makers.value(0);
            p.orderKind = cs::code(cs::OrderKind::Purchase);
            p.orderState = cs::ReportParams::OrderState::Open;
            screen.setParams(p);
            const cs::ReportParams back = screen.params();
            // Records a failure naming the report and the group of members that did not come back
            // equal.
            const auto same = [&](bool equal, const char* member) {
                QVERIFY2(equal, qPrintable(r.name + QStringLiteral(": ") + QLatin1String(member)));
            };
            same(back.from == p.from && back.to == p.to && back.dueDate == p.dueDate, "dates");
            same(back.warehouseId == p.warehouseId, "warehouseId");
            same(back.partyName == p.partyName && back.partyNumber == p.partyNumber, "party texts");
            same(back.itemText == p.itemText && back.itemNumber == p.itemNumber && back.model == p.model, "item texts");
            same(back.handler == p.handler && back.maker == p.maker, "handler and maker");
            same(back.customerOrderNo == p.customerOrderNo && back.choiceText == p.choiceText && back.choiceField == p.choiceField,
                 "order texts");
            same(back.soldOnly && back.batch && back.includeUnposted, "options");
            same(back.year == p.year && back.month == p.month, "year and month");
            same(back.orderKind == p.orderKind && back.orderState == p.orderState, "order kind and state");
            // Each label of the bar stands before the editor of its own member.
            const QMap<QString, QString> shown = {{QStringLiteral("开始日期："), QStringLiteral("2024-02-03")},
                                                  {QStringLiteral("结束日期："), QStringLiteral("2024-05-06")},
                                                  {QStringLiteral("到期日期："), QStringLiteral("2024-07-08")},
                                                  {QStringLiteral("单位编号："), QStringLiteral("P1")},
                                                  {QStringLiteral("物品编号："), QStringLiteral("B0")},
                                                  {QStringLiteral("经手人："), QStringLiteral("张三")},
                                                  {QStringLiteral("型号："), QStringLiteral("M8")},
                                                  {QStringLiteral("客户订单号："), QStringLiteral("PO-1")},
                                                  {QStringLiteral("年份："), QStringLiteral("2023")},
                                                  {QStringLiteral("月份："), QStringLiteral("七月")},
                                                  {QStringLiteral("仓库名称："), QStringLiteral("总仓")},
                                                  {QStringLiteral("状态："), QStringLiteral("未完成")},
                                                  {QStringLiteral("单据类型："), QStringLiteral("采购订单")}};
            // The filter bar is taken to be the first item of the screen's layout, a row of labels
            // each followed by its editor.
            QLayout* bar = screen.layout()->itemAt(0)->layout();
            // The loop stops one item early, so the widget after a label always exists.
            for (int i = 0; i + 1 < bar->count(); ++i) {
                const auto* label = qobject_cast<QLabel*>(bar->itemAt(i)->widget());
                // Items that are not labels, and labels with no entry in shown, are skipped.
                if (!label || !shown.contains(label->text()))
                    continue;
                QWidget* editor = bar->itemAt(i + 1)->widget();
                // An editor that is a container holding a line edit is read through that inner
                // edit.
                if (auto* box = editor->findChild<QLineEdit*>(); box && !qobject_cast<QLineEdit*>(editor))
                    editor = box; // a field with its "..."
                // An editor of none of the three kinds below leaves text empty, which fails the
                // comparison for its label.
                QString text;
                if (auto* e = qobject_cast<QLineEdit*>(editor))
                    text = e->text();
                else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
                    text = spin->text();
                else if (auto* list = qobject_cast<QComboBox*>(editor))
                    text = list->currentText();
                // For example, month 7 must read 七月 in its list, OrderState::Open must read 未完成,
                // and warehouse_ must read 总仓.
                QVERIFY2(text == shown.value(label->text()), qPrintable(r.name + QLatin1Char(' ') + label->text() + text));
            }
            // One fixed field names the party a drill fixed, or else the item.
            for (const cs::ReportFilter f : r.filters)
                same(f == cs::ReportFilter::Tree || (f == cs::ReportFilter::Item && r.takes(cs::ReportFilter::Party))
                         || screen.filterWidget(f),
                     "an editor for every filter taken");
        }
    }

    void partyAndHandlerPicksFillTheirFilters()
    {
        // The typed text is searched; its one match is taken without a list.
        ReportScreen summary(QStringLiteral("销售汇总表"));
        // Of the parties only 客户'乙 contains 乙, so the pick takes it without a list and writes the
        // full name back into partyName.
        cs::ReportParams p = summary.params();
        p.partyName = QStringLiteral("乙");
        summary.setParams(p);
        QVERIFY(summary.partyPickButton());
        summary.partyPickButton()->click();
        QCOMPARE(summary.params().partyName, QStringLiteral("客户'乙"));

        // A detail's party: the pick remembers the party itself.
        NewParty(Tdm::current(), QStringLiteral("客户丙"), QStringLiteral("K"));
        // Here the pick opens a list dialog. The handler finds 客户'乙 in its grid, makes it current
        // and accepts.
        ReportScreen detail(QStringLiteral("销售明细表"));
        QVERIFY(detail.partyPickButton());
        OnModal<QDialog>([&](QDialog* list) {
            auto* grid = list->findChild<TGrid*>();
            QVERIFY(grid);
            QVERIFY(SelectRow(grid, QStringLiteral("dw_mc"), QStringLiteral("客户'乙")) >= 0);
            list->accept();
        });
        detail.partyPickButton()->click();
        // The detail keeps the chosen party's id, not just its name.
        QCOMPARE(detail.params().partyId, customer_);

        // "人员供选": the operator chosen becomes the handler.
        ReportScreen byHandler(QStringLiteral("按销售员明细表"));
        QVERIFY(byHandler.handlerPickButton());
        // The same operators the dialog lists. The handler relies on the grid's rows being in this
        // order.
        const cs::DataSet operators = cs::Handlers(Tdm::current());
        QVERIFY(operators.recordCount() > 0);
        QString title;
        OnModal<QDialog>([&](QDialog* list) {
            title = list->windowTitle();
            auto* grid = list->findChild<TGrid*>();
            QVERIFY(grid);
            // The last row is made current, and the dialog's first push button confirms it.
            grid->view()->setCurrentIndex(grid->model()->index(operators.recordCount() - 1, 0));
            list->findChild<QPushButton*>()->click();
        });
        byHandler.handlerPickButton()->click();
        QCOMPARE(title, QStringLiteral("人员供选"));
        // The handler filter receives the kh_xm value of that last record.
        QCOMPARE(byHandler.params().handler, operators.value(operators.recordCount() - 1, QStringLiteral("kh_xm")).toString());
    }

    void stockLimitRefusedIsNotKeptAndItsCellOpensAgain()
    {
        bool reached = false;
        // 库存上下限设置 opens its screen modally, so every check runs inside this handler, before
        // RunCommand returns.
        OnModal<ReportScreen>([&](ReportScreen* screen) {
            reached = true;
            cs::ReportParams p = screen->params();
            p.warehouseId = warehouse_;
            // Limiting the screen to the one warehouse and the category's code shows 螺栓 with
            // editable 下限 and 上限 cells.
            p.parentCode = ItemCode(Tdm::current(), group_);
            screen->setParams(p);
            QVERIFY(screen->find());
            const int row = SelectRow(screen->grid(), QStringLiteral("id"), item_, 1);
            QVERIFY(row >= 0);
            const QStringList titles = Titles(screen->grid());
            const QModelIndex lower = screen->grid()->model()->index(row, titles.indexOf(QStringLiteral("下限")));
            const QModelIndex upper = screen->grid()->model()->index(row, titles.indexOf(QStringLiteral("上限")));
            // Setting 上限 to 5 is saved at once: one jc_kcsx row for this item and warehouse now
            // has XX2 = 5.
            QVERIFY(screen->grid()->model()->setData(upper, QStringLiteral("5"), Qt::EditRole));
            QCOMPARE(Count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and CKID = ? and XX2 = 5"), {item_, warehouse_}), 1);

            // A 下限 of 10 above the 上限 of 5 is refused. The cell returns to 0, the error and then
            // 保存失败 are shown, nothing with XX1 = 10 is stored, and the cursor goes back to the 下限
            // cell.
            QVERIFY(screen->grid()->model()->setData(lower, QStringLiteral("10"), Qt::EditRole));
            // QTRY_VERIFY polls because the cell is reset only after setData has returned.
            QTRY_VERIFY(screen->rows().value(row, QStringLiteral("xx1")).toDouble() == 0);
            QVERIFY(company_.messages->infos.contains(QStringLiteral("错误:下限不能大于上限!!!")));
            QCOMPARE(company_.messages->infos.last(), QStringLiteral("保存失败"));
            QCOMPARE(Count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and XX1 = 10"), {item_}), 0);
            QCOMPARE(screen->grid()->view()->currentIndex(), lower);

            // With no warehouse chosen an edit is refused and shows the sums again.
            p.warehouseId = 0;
            // With warehouseId 0 the edit to 9 is refused and the cell shows 5 again, the stored
            // limit of the single warehouse.
            screen->setParams(p);
            QVERIFY(screen->find());
            QVERIFY(screen->grid()->model()->setData(upper, QStringLiteral("9"), Qt::EditRole));
            QTRY_VERIFY(screen->rows().value(row, QStringLiteral("xx2")).toDouble() == 5);
            QCOMPARE(company_.messages->infos.last(), QStringLiteral("错误:请选择好仓库"));
        });
        QVERIFY(cs::RunCommand(QStringLiteral("库存上下限设置"), nullptr));
        QVERIFY(reached);
    }

private:
    ScreenCompany company_;
    QDate day_;
    int warehouse_ = 0, supplier_ = 0, customer_ = 0, group_ = 0, item_ = 0, delivery_ = 0;
};

QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"
