// The price screens on a fresh SQLite company: the customer price list with
// its record editor, the rate dialog and bulk deletion, the price import
// with good and bad rows, the supplier list's right, the history price
// dialog and the registered commands.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/Items.h"
#include "core/parties/Parties.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/frame/Commands.h"
#include "ui/trade/PriceListPane.h"
#include "ui/trade/Tfrm_gyswljg.h"
#include "ui/trade/Tfrm_jgdr.h"
#include "ui/trade/Tfrm_khjg.h"
#include "ui/trade/Tfrm_khspdj.h"
#include "ui/trade/Tfrm_khwpjg.h"
#include "ui/trade/Tfrm_lsjgxz.h"
#include "ui/trade/Tfrm_tzfdl.h"
#include "ui/trade/TradePriceCommands.h"
#include "ui/widgets/ImportFile.h"
#include "ui/widgets/TGrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

using cs::test::ColumnTexts;
using cs::test::Count;
using cs::test::NewItem;
using cs::test::NewParty;
using cs::test::OnModal;
using cs::test::Titles;

namespace {

int addItem(const QString& name, const QString& model)
{
    return NewItem(Tdm::current(), name, name, {.model = model, .unit = QStringLiteral("个")});
}

QString writeCsv(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

// A workbook of named sheets, each a list of rows of cells.
QString writeWorkbook(const QTemporaryDir& dir, const QString& name, const QList<QPair<QString, QList<QStringList>>>& sheets)
{
    const QString path = dir.filePath(name);
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    for (const auto& [sheetName, rows] : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.toUtf8().constData());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR ? path : QString();
}

double stored(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(Tdm::current(), sql, params).toDouble(); }

} // namespace

class TestPriceScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        SetImportFileAsker(nullptr);
        company_.close();
    }

    // Adds a record through the editor, edits it, filters the list and deletes it, checking the
    // screen and the JC_KHWPZL rows after each step.
    void customerListAddsEditsAndDeletesRecords()
    {
        // Only the party made with type "K" is expected in the customer list below; the "G" party
        // is created to show that it is left out.
        const int shop = NewParty(Tdm::current(), QStringLiteral("东方商场"), QStringLiteral("K"));
        NewParty(Tdm::current(), QStringLiteral("南方工厂"), QStringLiteral("G"));
        // The lamp's model T1 is what the editor fills in and what the filter is tested against.
        const int lamp = addItem(QStringLiteral("台灯"), QStringLiteral("T1"));
        cs::Exec(*company_.dm, QStringLiteral("update sys_xtcs set defvalue = '0.00' where id = 25"));

        Tfrm_khspdj screen;
        screen.show();
        PriceListPane* pane = screen.pane();
        QCOMPARE(ColumnTexts(pane->partiesGrid(), 1), QStringList{"东方商场"});
        QCOMPARE(Titles(pane->recordsGrid()),
                 QStringList({"登记日期", "商品编号", "商品名称", "型号", "计量单位", "浮动前单价", "浮动率", "单价", "备注", "产品描述",
                              "需方料号"}));

        // "新增.&A": the editor for the listed customer; leaving the price
        // fields shows the marked-up price.
        OnModal<Tfrm_khwpjg>([&](Tfrm_khwpjg* editor) {
            // OnModal registers this handler before the click that opens the editor, and the
            // editor starts on the party listed in the screen.
            QCOMPARE(editor->partyLabel()->text(), QStringLiteral("东方商场"));
            editor->setItem(lamp);
            QCOMPARE(editor->field(QStringLiteral("型号："))->text(), QStringLiteral("T1"));
            editor->field(QStringLiteral("单价："))->setText(QStringLiteral("100"));
            editor->field(QStringLiteral("浮动率："))->setText(QStringLiteral("5"));
            // rateLeft acts as leaving the rate field: 100 with a rate of 5 gives 100 × (1 +
            // 5/100) = 105 in the marked-up taxed field.
            editor->rateLeft();
            QCOMPARE(editor->field(QStringLiteral("浮动含税单价："))->text(), QStringLiteral("105"));
            QVERIFY(!editor->field(QStringLiteral("浮动不含税单价："))->isEnabled());
            editor->field(QStringLiteral("需方料号："))->setText(QStringLiteral("XF-1"));
            editor->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();
        // company_.messages records every info text in order, so exactly one save message is
        // expected here.
        QCOMPARE(company_.messages->infos, QStringList{"保存成功"});
        // The material number typed in the editor is stored on the record for this party and item.
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL where dwid = ? and wpid = ? and xflh = 'XF-1'"), {shop, lamp}), 1);
        QCOMPARE(ColumnTexts(pane->recordsGrid(), 2), QStringList{"台灯"});
        // Column 7 is 单价, which holds the marked-up 105 with two decimals.
        QCOMPARE(ColumnTexts(pane->recordsGrid(), 7), QStringList{"105.00"});

        // "编辑.&E" on the current record.
        OnModal<Tfrm_khwpjg>([&](Tfrm_khwpjg* editor) {
            // The editor opens on the stored record with the base price still 100, so only the
            // rate changes: 100 × 1.10 gives the 110 checked in the grid and in wpdj.
            QCOMPARE(editor->field(QStringLiteral("单价："))->text(), QStringLiteral("100"));
            editor->field(QStringLiteral("浮动率："))->setText(QStringLiteral("10"));
            editor->saveButton()->click();
        });
        screen.button(QStringLiteral("编辑.&E"))->click();
        QCOMPARE(ColumnTexts(pane->recordsGrid(), 7), QStringList{"110.00"});
        QCOMPARE(stored(QStringLiteral("select wpdj from JC_KHWPZL")), 110.0);

        // The model filter works on the listed rows.
        screen.itemFilter()->setText(QStringLiteral("X9"));
        // filterRecords applies the model text to the listed rows; "X9" matches no model, and
        // clearing the text brings the one record back.
        screen.filterRecords();
        QCOMPARE(pane->recordsGrid()->model()->rowCount(), 0);
        screen.itemFilter()->clear();
        screen.filterRecords();
        QCOMPARE(pane->recordsGrid()->model()->rowCount(), 1);

        // "删除" asks first.
        company_.messages->infos.clear();
        screen.button(QStringLiteral("删除"))->click();
        // With no answer queued the record is kept; queuing true lets the second click delete it
        // and empty the grid.
        QCOMPARE(company_.messages->questions, QStringList{"删除当前记录吗"});
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL")), 1);
        company_.messages->answers = {true};
        screen.button(QStringLiteral("删除"))->click();
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL")), 0);
        QCOMPARE(pane->recordsGrid()->model()->rowCount(), 0);
    }

    void rateDialogAndBulkCommands()
    {
        const int shop = NewParty(Tdm::current(), QStringLiteral("东方商场"), QStringLiteral("K"));
        const int lamp = addItem(QStringLiteral("台灯"), QStringLiteral("T1"));
        // Three records for the same customer and item, dated 1 to 3 January with base prices 10,
        // 20 and 30.
        for (int i = 1; i <= 3; ++i) {
            cs::PriceRecordEdit e;
            e.partyId = shop;
            e.itemId = lamp;
            e.basePrice = 10 * i;
            e.date = QDate(2024, 1, i);
            e.itemName = QStringLiteral("台灯");
            cs::SavePriceRecord(*company_.dm, cs::PriceSide::Customer, e);
        }
        Tfrm_khspdj screen;
        screen.show();
        TGrid* grid = screen.pane()->recordsGrid();
        QCOMPARE(grid->model()->rowCount(), 3);

        // A rate that is no number is refused and the dialog stays open.
        OnModal<Tfrm_tzfdl>([&](Tfrm_tzfdl* dialog) {
            // A non-numeric rate is rejected inside the modal: the dialog stays visible and shows
            // the warning, and only the second confirm, with 10, ends it.
            dialog->rateEdit()->setText(QStringLiteral("十"));
            dialog->confirm();
            QVERIFY(dialog->isVisible());
            QCOMPARE(company_.messages->infos, QStringList{"录入浮动率不合法,请重新录入"});
            dialog->rateEdit()->setText(QStringLiteral("10"));
            dialog->confirm();
        });
        // The rate is applied to every listed record: 10, 20 and 30 raised by 10% give 11 + 22 +
        // 33 = 66 in wpdj.
        screen.menuAction(QStringLiteral("全部更改价格"))->trigger();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("设置成功!!"));
        QCOMPARE(stored(QStringLiteral("select sum(wpdj) from JC_KHWPZL")), 66.0);

        // "批量删除" of the selected rows.
        grid->view()->selectRow(0);
        // Rows 0 and 2 are selected together; since the record left afterwards has zqdj 20, those
        // rows held the records priced 10 and 30.
        grid->view()->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        company_.messages->answers = {true};
        screen.menuAction(QStringLiteral("批量删除"))->trigger();
        QCOMPARE(company_.messages->questions.last(), QStringLiteral("确定批量删除吗?"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("删除成功"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(stored(QStringLiteral("select zqdj from JC_KHWPZL")), 20.0);
    }

    void viewRightAloneListsReadOnly()
    {
        const int shop = NewParty(Tdm::current(), QStringLiteral("东方商场"), QStringLiteral("K"));
        cs::PriceRecordEdit e;
        e.partyId = shop;
        e.itemId = addItem(QStringLiteral("台灯"), QStringLiteral("T1"));
        e.itemName = QStringLiteral("台灯");
        cs::SavePriceRecord(*company_.dm, cs::PriceSide::Customer, e);
        // The operator holds only the right khwjglck; logging in as that operator makes the screen
        // read-only.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("查看员"), QStringLiteral("07"), {QStringLiteral("khwjglck")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("查看员")));
        Tfrm_khspdj screen;
        // The screen is never shown yet still loads the record; add, delete and bulk delete are
        // disabled while export stays enabled.
        QVERIFY(screen.readOnly());
        QCOMPARE(screen.pane()->recordsGrid()->model()->rowCount(), 1);
        QVERIFY(!screen.button(QStringLiteral("新增.&A"))->isEnabled());
        QVERIFY(!screen.button(QStringLiteral("删除"))->isEnabled());
        QVERIFY(!screen.menuAction(QStringLiteral("批量删除"))->isEnabled());
        QVERIFY(screen.button(QStringLiteral("导出Excel"))->isEnabled());
        // ShowWatch records whether an editor was shown; in read-only mode editRecord opens none.
        cs::test::ShowWatch<Tfrm_khwpjg> watch;
        screen.editRecord();
        QVERIFY(!watch.opened);
    }

    void importWithGoodAndBadRows()
    {
        QTemporaryDir dir;
        // Header row shared by both files: customer, contact, phone, an untitled column, item
        // name, model, unit, price and note.
        const QString title = QStringLiteral("客户名称,联系人,电话,,物品名称,型号,单位,单价,备注");
        // Row 2 is valid, row 3 has no item name and row 4 a non-numeric price; rows with a blank
        // customer cell belong to the customer above.
        const QString bad = writeCsv(
            dir, QStringLiteral("bad.csv"),
            {title, QStringLiteral("东方商场,,,,台灯,T1,个,12,"), QStringLiteral(",,,,,T2,个,3,"), QStringLiteral(",,,,书桌,,张,abc,")});
        // One sheet per customer; the tick list names the sheets.
        const QStringList titles = title.split(QLatin1Char(','));
        // Sheet 东方 holds two rows, the second with no customer name; sheet 西方 holds one row for
        // another customer.
        const QString good
            = writeWorkbook(dir, QStringLiteral("good.xlsx"),
                            {{QStringLiteral("东方"),
                              {titles, QStringLiteral("东方商场,王五,010-1,,台灯,T1,个,12").split(QLatin1Char(',')),
                               QStringLiteral(",,,,书桌,,张,30").split(QLatin1Char(','))}},
                             {QStringLiteral("西方"), {titles, QStringLiteral("西方商场,,,,台灯,T1,个,11").split(QLatin1Char(','))}}});
        QString next = bad;
        // chooseFile asks this function for the file; next is captured by reference, so assigning
        // it switches the file for the next call.
        SetImportFileAsker([&](QWidget*) { return next; });

        Tfrm_jgdr dialog;
        QVERIFY(dialog.chooseFile());
        QCOMPARE(dialog.customerList()->count(), 1);
        dialog.tickAll();
        // The import is all or nothing: both bad rows are reported with the file's base name as
        // the sheet and 1-based row numbers that count the header, and not even the customer of
        // row 2 is created.
        QVERIFY(!dialog.runImport());
        QCOMPARE(company_.messages->infos,
                 QStringList{
                     "以下 2 行有错误，没有导入任何数据：\n第 3 行：工作表“bad”：物品名称为空\n第 4 行：工作表“bad”：单价“abc”不是数字"});
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL")), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo")), 0);

        next = good;
        QVERIFY(dialog.chooseFile());
        // The workbook gives one entry per sheet, in the order the sheets were written.
        QCOMPARE(dialog.customerList()->count(), 2);
        QCOMPARE(dialog.customerList()->item(1)->text(), QStringLiteral("西方"));
        dialog.tickAll();
        // tickAll followed by invertTicks unticks every sheet, so only the explicit tick on item 0
        // selects a sheet.
        dialog.invertTicks();
        dialog.customerList()->item(0)->setCheckState(Qt::Checked); // the sheet 东方 only
        QVERIFY(dialog.runImport());
        // The two data rows of 东方 are read with the header skipped and both are stored; 西方 is not
        // imported, so its customer is never created.
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("导入成功，读取 2 行（跳过表头），导入 2 行"));
        // Both runImport calls, the failing one included, showed the same wait text, and the wait
        // is closed afterwards.
        QCOMPARE(company_.messages->waits, (QStringList{"正在导入处理，请稍候!!!", "正在导入处理，请稍候!!!"}));
        QVERIFY(!company_.messages->waitOpen);
        // The row with a blank customer cell is stored under 东方商场 too, which makes two records.
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL a join jc_dwinfo b on a.dwid = b.ID where b.dw_mc = '东方商场'")), 2);
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '西方商场'")), 0);
    }

    void supplierListNeedsTheRightToChange()
    {
        const int mill = NewParty(Tdm::current(), QStringLiteral("南方工厂"), QStringLiteral("G"));
        const int bolt = addItem(QStringLiteral("螺栓"), QStringLiteral("M6"));
        // With only gysjgcx the operator sees the supplier list, but the add button answers with a
        // message and opens no editor.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("查看员"), QStringLiteral("07"), {QStringLiteral("gysjgcx")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("查看员")));
        Tfrm_gyswljg screen;
        screen.show();
        QCOMPARE(ColumnTexts(screen.pane()->partiesGrid(), 1), QStringList{"南方工厂"});
        cs::test::ShowWatch<Tfrm_khwpjg> watch;
        screen.button(QStringLiteral("新增.&A"))->click();
        QVERIFY(!watch.opened);
        QCOMPARE(company_.messages->infos, QStringList{"无此权限"});

        // After the administrator logs in, the same screen allows adding without being rebuilt.
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("管理员")));
        OnModal<Tfrm_khwpjg>([&](Tfrm_khwpjg* editor) {
            QCOMPARE(editor->field(QStringLiteral("折扣率："))->text(), QStringLiteral("1"));
            editor->setItem(bolt);
            editor->field(QStringLiteral("折前单价："))->setText(QStringLiteral("20"));
            editor->field(QStringLiteral("折扣率："))->setText(QStringLiteral("0"));
            // Leaving the base price field turns a discount rate of 0 back into 1, so the taxed
            // price is 20 × 1 = 20.
            editor->basePriceLeft();
            QCOMPARE(editor->field(QStringLiteral("折扣率："))->text(), QStringLiteral("1"));
            QCOMPARE(editor->field(QStringLiteral("含税单价："))->text(), QStringLiteral("20"));
            editor->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();
        // Supplier records go to the same table as customer records and are told apart by khlb
        // 'G'.
        QCOMPARE(Count(QStringLiteral("select count(*) from JC_KHWPZL where dwid = ? and khlb = 'G' and wpdj = 20"), {mill}), 1);

        screen.itemSearch()->setText(QStringLiteral("M6"));
        // searchItems looks up the typed model and lists, in column 0, the party holding a price
        // for the matching item.
        screen.searchItems();
        QCOMPARE(ColumnTexts(screen.itemGrid(), 0), QStringList{"南方工厂"});
    }

    void queryAndHistoryPrices()
    {
        const int shop = NewParty(Tdm::current(), QStringLiteral("A商场"), QStringLiteral("K"));
        const int lamp = addItem(QStringLiteral("台灯"), QStringLiteral("X1"));
        cs::PriceRecordEdit e;
        e.partyId = shop;
        e.itemId = lamp;
        e.itemName = QStringLiteral("台灯");
        e.model = QStringLiteral("X1");
        e.basePrice = 7;
        e.date = QDate(2024, 1, 1);
        cs::SavePriceRecord(*company_.dm, cs::PriceSide::Customer, e);

        Tfrm_khjg query;
        query.show();
        // The partial texts "A" and "X" match the party name and the model X1, and Return in the
        // item field runs the search.
        query.partyText()->setText(QStringLiteral("A"));
        query.itemText()->setText(QStringLiteral("X"));
        QTest::keyClick(query.itemText(), Qt::Key_Return);
        QCOMPARE(ColumnTexts(query.grid(), 0), QStringList{"A商场"});
        query.itemText()->setText(QStringLiteral("Y"));
        query.search();
        QCOMPARE(query.grid()->model()->rowCount(), 0);

        // Party id 0 is refused before any dialog opens: the result is an empty optional and the
        // message is shown.
        QVERIFY(!ChooseHistoryPrice(0, lamp, 21));
        QCOMPARE(company_.messages->infos, QStringList{"物品名称，单位名称不能为空!!!"});
        // A type 21 document with one line priced 9.5 for a quantity of 3 gives the history dialog
        // a row to offer.
        cs::Exec(*company_.dm, QStringLiteral("insert into dbjl (ID, DJLX, DWID, DJRQ) values (1, 21, ?, '2024-02-01')"), {shop});
        cs::Exec(*company_.dm, QStringLiteral("insert into dbjlsub (sub_id, sub_wpid, sub_wpdj, sub_wpsl) values (1, ?, 9.5, 3)"), {lamp});
        // The handler has to be registered before the call that opens the dialog; choose takes the
        // only row.
        OnModal<Tfrm_lsjgxz>([](Tfrm_lsjgxz* dialog) {
            QCOMPARE(Titles(dialog->grid()), QStringList({"价格", "日期", "数量"}));
            dialog->choose();
        });
        QCOMPARE(ChooseHistoryPrice(shop, lamp, 21), std::optional<double>(9.5));
    }

    void commandsAreRegistered()
    {
        // Registration is done inside the test, and each listed command id must then have a
        // runner.
        cs::RegisterTradePriceCommands();
        for (const char* id : {"客户物价管理", "供应商物价管理", "导航:客户价格查找"})
            QVERIFY2(cs::HasCommandRunner(QString::fromUtf8(id)), id);
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestPriceScreens)
#include "test_price_screens.moc"
