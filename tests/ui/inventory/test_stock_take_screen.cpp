// "盘点档案": generating from the screen, counting in the grid (saved as
// typed, a bad count refused with "保存失败!!!"), adjusting a chosen
// warehouse, and importing counts from a spreadsheet.
#include "core/inventory/StockAndCost.h"
#include "ui/inventory/Tfrm_pdda.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/widgets/ImportFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace doc_test;

// Each case opens a new company as administrator. cleanup also resets the import file asker,
// because the one set in the import case captures that case's local path by reference.
class TestStockTakeScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, pointing the test company at its home directory.
    void initTestCase() { company_.useHome(); }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    void cleanup()
    {
        // The asker is removed before the company closes, so no later case gets the path lambda of
        // an earlier one.
        SetImportFileAsker(nullptr);
        company_.close();
    }

    // Worked case: the stock is 10 bolts and 5 nuts. Counts of 7 and 8 give differences of −3 and
    // +3. Adjusting therefore makes one loss report and one overflow report of one line each,
    // after which the stock reads 7 and 8.
    void countsEnteredInTheGridAreAdjustedIntoStock()
    {
        PostStock(c_, c_.bolt, 10, 4);
        PostStock(c_, c_.nut, 5, 2);
        // Loss and overflow lines are valued at the items' cost price.
        cs::Exec(Tdm::current(), QStringLiteral("update jc_wpinfo set WP_CBJG = 3"));
        Tfrm_pdda screen;
        // The first generate makes one sheet. A second generate on the same screen is refused with
        // 已经生成盘点档, and no new sheet appears.
        screen.button(QStringLiteral("生成盘点单"))->click();
        QCOMPARE(screen.sheetList()->count(), 1);
        QCOMPARE(screen.grid()->model()->rowCount(), 4); // one warehouse, four items
        screen.button(QStringLiteral("生成盘点单"))->click();
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("已经生成盘点档")});
        // Adjusting before a warehouse is chosen only asks for a warehouse name.
        screen.button(QStringLiteral("调整库存"))->click();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("请指定仓库名称"));
        // Cleared, so the later comparisons see only the messages of the steps that follow.
        company_.messages->infos.clear();

        screen.chooseWarehouse(QStringLiteral("总仓"));
        TGrid* grid = screen.grid();
        const QStringList titles = cs::test::Titles(grid);
        // indexOf returns a qsizetype, and the grid helpers take an int.
        const int counted = int(titles.indexOf(QStringLiteral("盘点数量")));
        const int difference = int(titles.indexOf(QStringLiteral("差量")));
        // Only the first row shows the warehouse name. The other three rows show empty text.
        QCOMPARE(cs::test::ColumnTexts(grid, int(titles.indexOf(QStringLiteral("仓库名称")))),
                 (QStringList{QStringLiteral("总仓"), QString(), QString(), QString()}));
        // SelectRow returns the row index of the matching item, which is used as the row for the
        // cells below.
        const int bolt = cs::test::SelectRow(grid, QStringLiteral("wpid"), c_.bolt);
        const int nut = cs::test::SelectRow(grid, QStringLiteral("wpid"), c_.nut);
        QVERIFY(grid->model()->flags(grid->model()->index(bolt, counted)) & Qt::ItemIsEditable);
        QVERIFY(!(grid->model()->flags(grid->model()->index(bolt, difference)) & Qt::ItemIsEditable));
        QVERIFY(grid->model()->setData(grid->model()->index(bolt, counted), QStringLiteral("7")));
        // The difference is the count minus the stock: 7 − 10 = −3.
        QCOMPARE(grid->model()->data(grid->model()->index(bolt, difference)).toString(), QStringLiteral("-3"));
        QVERIFY(grid->model()->setData(grid->model()->index(nut, counted), QStringLiteral("8")));
        // A negative count is refused and the stored count comes back.
        grid->model()->setData(grid->model()->index(nut, counted), QStringLiteral("-1"));
        // A refused count yields two messages in this order: the reason first, then the failed
        // save.
        QCOMPARE(company_.messages->infos, (QStringList{QStringLiteral("错误:盘点数量不能小于零"), QStringLiteral("保存失败!!!")}));
        QCOMPARE(grid->model()->data(grid->model()->index(nut, counted)).toString(), QStringLiteral("8"));
        company_.messages->infos.clear();

        // Asked first: answered No, nothing is adjusted.
        const QString date = screen.sheetDate().toString(Qt::ISODate);
        // The question names the sheet's date and the warehouse and warns that each warehouse can
        // be adjusted only once.
        const QString question = QStringLiteral("按 %1 的盘点数量调整仓库 总仓 的库存吗？\n差量将生成报损单、报溢单并过账，每个仓库只能调整一次。").arg(date);
        screen.button(QStringLiteral("调整库存"))->click();
        QCOMPARE(company_.messages->questions, QStringList{question});
        QVERIFY(company_.messages->infos.isEmpty());
        QCOMPARE(Count("select count(*) from dbjl where DJLX in (61, 62)"), 0);
        company_.messages->answers = {true};
        screen.button(QStringLiteral("调整库存"))->click();
        // The answer names the documents made.
        const auto numberOf = [](int type) { return cs::Scalar(Tdm::current(), QStringLiteral("select djbh from dbjl where DJLX = ?"), {type}).toString(); };
        QCOMPARE(company_.messages->infos,
                 QStringList{QStringLiteral("生成成功!!! 报损单 %1（1 行）；报溢单 %2（1 行）").arg(numberOf(61), numberOf(62))});
        QCOMPARE(cs::StockQuantity(Tdm::current(), c_.store, c_.bolt), 7.0);
        QCOMPARE(cs::StockQuantity(Tdm::current(), c_.store, c_.nut), 8.0);
        // Every one of the four rows is marked as adjusted, including the two whose count was not
        // changed.
        QCOMPARE(cs::test::ColumnTexts(grid, int(titles.indexOf(QStringLiteral("备注")))).count(QStringLiteral("已生成报损、报溢单")), 4);

        // Adjusted once: a second run is refused before the question, and so is a count.
        const QString adjusted = QStringLiteral("错误:%1 盘点档中仓库 总仓 已调整库存（已生成报损、报溢单），不能再").arg(date);
        company_.messages->infos.clear();
        company_.messages->questions.clear();
        screen.button(QStringLiteral("调整库存"))->click();
        QCOMPARE(company_.messages->infos, QStringList{adjusted + QStringLiteral("调整库存")});
        QVERIFY(company_.messages->questions.isEmpty());
        company_.messages->infos.clear();
        // The stored count 7 comes back and the stock stays at 7, so nothing reached the stock.
        grid->model()->setData(grid->model()->index(bolt, counted), QStringLiteral("9"));
        QCOMPARE(company_.messages->infos, (QStringList{adjusted + QStringLiteral("修改盘点数量"), QStringLiteral("保存失败!!!")}));
        QCOMPARE(grid->model()->data(grid->model()->index(bolt, counted)).toString(), QStringLiteral("7"));
        QCOMPARE(cs::StockQuantity(Tdm::current(), c_.store, c_.bolt), 7.0);
        // Cleared, so the next comparison sees only the delete question.
        company_.messages->questions.clear();

        company_.messages->answers = {true};
        screen.button(QStringLiteral("删除"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("确定删除当前盘点档案吗？")});
        QCOMPARE(screen.sheetList()->count(), 0);
        // Deleting the sheet leaves the two posted documents in place.
        QCOMPARE(Count("select count(*) from dbjl where DJLX in (61, 62)"), 2);
    }

    void anImportWithBadRowsNamesThemAndWritesNothing()
    {
        PostStock(c_, c_.bolt, 10, 4);
        Tfrm_pdda screen;
        screen.button(QStringLiteral("生成盘点单"))->click();
        screen.chooseWarehouse(QStringLiteral("总仓"));
        const QString path = company_.home.filePath(QStringLiteral("counts.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("物品编号,盘点数量\nA01,9\nX9,1\n");
        f.close();
        // The asker replaces the file dialog and returns the file written above.
        SetImportFileAsker([&](QWidget*) { return path; });
        screen.button(QStringLiteral("导入盘点数量"))->click();
        QCOMPARE(company_.messages->infos,
                 QStringList{QStringLiteral("有错误的行，未导入任何数量：\n第 3 行：物品编号 X9 不在该仓库的盘点档中")});
        // No CK_PDDA row has a non-zero cl after the refused import.
        QCOMPARE(Count("select count(*) from CK_PDDA where cl <> 0"), 0);
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestStockTakeScreen)
#include "test_stock_take_screen.moc"
