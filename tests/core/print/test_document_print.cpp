// Printing stored documents: the data a receipt, a delivery and a return
// print with, the template each one takes, and a delivery written to PDF and
// read back as text.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/DocumentPrintData.h"
#include "core/inventory/DocumentStore.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/tdblink.h"
#include "print/PrintFont.h"
#include "print/TemplateFiles.h"
#include "print/TemplatePainter.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace cs::test;

namespace {

// The text pdftotext reads out of a PDF, or of its font list with pdffonts.
QString pdfTool(const QString& tool, const QString& file)
{
    // Runs an external poppler tool; with pdftotext, "-layout" keeps the printed columns apart and
    // "-" sends the text to standard output instead of a file.
    QProcess p;
    p.start(tool,
            tool == QLatin1String("pdftotext") ? QStringList{QStringLiteral("-layout"), file, QStringLiteral("-")} : QStringList{file});
    // A timeout after 30 s or a non-zero exit returns a marked message instead of throwing, so the
    // caller's contains() checks fail and print the tool's error text in the assertion output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test gets a fresh company with one customer, one supplier, one warehouse and three items,
// then saves documents through document() and reads them back for printing.
class DocumentPrintTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // When the fixture cannot open this backend, SetUp stops before any master data is written
        // and the test body is skipped.
        if (IsSkipped())
            return;
        // The customer is created with a tax-included flag, which is why the delivery's remark
        // later reads the payment note followed by ",含税价".
        customer_ = NewParty(dm(), QStringLiteral("东方电器商场"), QStringLiteral("K"),
                             {.number = QStringLiteral("K001"), .address = QStringLiteral("杭州市文三路 8 号"), .taxIncluded = true});
        supplier_ = NewParty(dm(), QStringLiteral("永固电线厂"), QStringLiteral("G"));
        store_ = NewWarehouse(dm(), QStringLiteral("01"), QStringLiteral("总仓"));
        // Each item has a number, a name and a size text; all three appear in the delivery PDF's
        // text.
        const struct {
            const char* number;
            const char* name;
            const char* size;
        } items[] = {{"DX-25", "铜芯电线", "BV 2.5平方"}, {"KG-86", "墙壁开关", "86型 单开"}, {"LED-9", "节能灯泡", "9W 暖白"}};
        for (const auto& i : items)
            items_ << NewItem(dm(), QString::fromUtf8(i.name), QString::fromUtf8(i.number),
                              {.specText = QString::fromUtf8(i.size), .unit = QStringLiteral("个")});
    }

    // A document of `type` with one line per item: quantity i+1, price 10.5 × (i+1).
    int document(int type, int party, int lines, const QString& number = QStringLiteral("XS20240305-001"))
    {
        // The header's date later prints in 年月日 form, and its number is what the PDF and
        // command-line checks search for.
        cs::DocumentHeader h;
        h.type = type;
        h.date = QDate(2024, 3, 5);
        h.partyId = party;
        h.number = number;
        h.warehouseId = store_;
        h.maker = QStringLiteral("王小明");
        h.handler = QStringLiteral("李四");
        h.paymentNote = QStringLiteral("款未付");
        QVector<cs::DocumentLine> rows;
        for (int i = 0; i < lines; ++i) {
            cs::DocumentLine l;
            // Items are cycled by index, so documents with more than three lines repeat the same
            // three items in order.
            l.itemId = items_[i % items_.size()];
            l.quantity = i + 1;
            l.price = 10.5 * (i + 1);
            l.amount = l.quantity * l.price;
            rows << l;
        }
        // SaveDocument returns the stored document's id, which the tests pass on to
        // DocumentPrintData.
        return cs::SaveDocument(dm(), h, rows);
    }

    // These ids are filled by SetUp and stay 0 when the backend is skipped.
    int customer_ = 0, supplier_ = 0, store_ = 0;
    QVector<int> items_;
};

TEST_P(DocumentPrintTest, ADeliveryPrintsToPdfWithItsNumberPartyLinesAndAmountInCapitalFigures)
{
    // The system parameter with ID 29 is set to the trading name that the test then expects to
    // find in the PDF text.
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = ? where ID = 29"), {QStringLiteral("仓鼠五金商行")});
    // A type 21 document with three lines: quantities 1, 2, 3 and prices 10.5, 21, 31.5.
    const int id = document(21, customer_, 3);
    const cs::DocumentPrint print = cs::DocumentPrintData(dm(), id);
    EXPECT_EQ(print.templateName, QStringLiteral("销售单.rmf"));
    const QVariantMap& v = print.data.variables;
    EXPECT_EQ(v.value(QStringLiteral("总金额")).toDouble(), 147); // 10.5 + 42 + 94.5
    EXPECT_EQ(v.value(QStringLiteral("大写金额")).toString(), QStringLiteral("壹佰肆拾柒元整"));
    EXPECT_EQ(v.value(QStringLiteral("备注")).toString(), QStringLiteral("款未付,含税价"));
    EXPECT_EQ(v.value(QStringLiteral("仓库名称")).toString(), QStringLiteral("总仓"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("销售单.pdf"));
    // The template is loaded by the name DocumentPrintData chose, filled with its data and written
    // to a PDF in the temporary directory.
    cs::WriteReportPdf(pdf, cs::RenderTemplate(cs::LoadTemplate(print.templateName), print.data));
    // Every ideograph reads back as itself, never as a look-alike radical (工 as ⼯):
    // searching and copying the PDF finds what was printed.
    const QString text = pdfTool(QStringLiteral("pdftotext"), pdf);
    // The range 0x2E80–0x2FDF covers the CJK Radicals Supplement and Kangxi Radicals blocks, where
    // look-alike radicals would appear if the font's glyphs mapped back to the wrong code points.
    for (const QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << QString::number(c.unicode(), 16).toStdString();
    for (const char* expected : {"仓鼠五金商行", "销 售 单",   "XS20240305-001", "东方电器商场",  "2024年3月5日", "铜芯电线", "墙壁开关",
                                 "节能灯泡",     "BV 2.5平方", "86型 单开",      "DX-25",         "LED-9",        "10.50",    "42.00",
                                 "94.50",        "147.00",     "壹佰肆拾柒元整", "款未付,含税价", "王小明",       "五金",     "日"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // No empty boxes: a Chinese face is installed and embedded, and the text
    // reads back without replacement characters.
    ASSERT_FALSE(cs::ChinesePrintFamily().isEmpty());
    // U+FFFD is the replacement character that shows up when a glyph has no Unicode mapping.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    // The pdffonts listing must name a UMing face, showing which Chinese font was embedded; on
    // failure the listing itself is printed.
    EXPECT_TRUE(pdfTool(QStringLiteral("pdffonts"), pdf).contains(QStringLiteral("UMing")))
        << pdfTool(QStringLiteral("pdffonts"), pdf).toStdString();
}

TEST_P(DocumentPrintTest, AReceiptPrintsTwoLinesPerRowAndItsTotals)
{
    // A type 11 document to the supplier prints with the purchase receipt template.
    const cs::DocumentPrint print = cs::DocumentPrintData(dm(), document(11, supplier_, 3, QStringLiteral("RK001")));
    EXPECT_EQ(print.templateName, QStringLiteral("采购入库单.rmf"));
    const cs::PrintRows rows = print.data.tables.value(QStringLiteral("tmp_dyxsd"));
    ASSERT_EQ(rows.size(), 2);
    auto row = [&](int r, const char* f) { return rows[r].value(QString::fromLatin1(f)).toString(); };
    EXPECT_EQ(QStringList({row(0, "wpno"), row(0, "wpmc"), row(0, "wpsl"), row(0, "wpdj"), row(0, "wpje"), row(0, "wpjldw")}),
              QStringList({"DX-25", "铜芯电线", "1", "10.5", "10.5", "个"}));
    // The second line of a pair goes into the same fields with a "1" suffix, so KG-86 with
    // quantity 2 and amount 42 sits beside DX-25.
    EXPECT_EQ(QStringList({row(0, "wpno1"), row(0, "wpsl1"), row(0, "wpje1")}), QStringList({"KG-86", "2", "42"}));
    // The last row has no partner line, so its suffixed fields read as empty strings.
    EXPECT_EQ(QStringList({row(1, "wpno"), row(1, "wpje"), row(1, "wpno1"), row(1, "wpje1")}), QStringList({"LED-9", "94.5", "", ""}));
    EXPECT_EQ(print.data.variables.value(QStringLiteral("大写金额")).toString(), QStringLiteral("壹佰肆拾柒元整"));
    EXPECT_EQ(print.data.variables.value(QStringLiteral("单位名称")).toString(), QStringLiteral("永固电线厂"));
    // Besides the paired table, the unpaired 明细 table keeps one row per line.
    EXPECT_EQ(print.data.tables.value(QStringLiteral("明细")).size(), 3);
    // The template prints every line of the pairs.
    const cs::RenderedReport r = cs::RenderTemplate(cs::LoadTemplate(print.templateName), print.data);
    // RenderedReport::missing lists placeholders that found no value, so an empty list shows the
    // template uses only fields the data provides.
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(QLatin1Char(' ')).toStdString();
}

TEST_P(DocumentPrintTest, TemplatesAndPaddingFollowThePartyAndOption28)
{
    // Type 12 to a supplier and type 22 to a customer each map to their own return template.
    EXPECT_EQ(cs::DocumentPrintData(dm(), document(12, supplier_, 1, QStringLiteral("CT1"))).templateName,
              QStringLiteral("入库单退货单.rmf"));
    EXPECT_EQ(cs::DocumentPrintData(dm(), document(22, customer_, 1, QStringLiteral("XT1"))).templateName,
              QStringLiteral("销售退货单.rmf"));
    // Setting the customer's print format to 打印格式二 switches its deliveries to the alternate sales
    // template 销售单1.rmf.
    cs::PartyCard card = cs::ReadPartyCard(dm(), customer_);
    card.printFormat = QStringLiteral("打印格式二");
    cs::SavePartyCard(dm(), card, {});
    const int delivery = document(21, customer_, 3);
    EXPECT_EQ(cs::DocumentPrintData(dm(), delivery).templateName, QStringLiteral("销售单1.rmf"));

    // System parameter 28 is the padding page size here: with value 10, three lines pad to ten
    // rows.
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '10' where ID = 28"));
    // The parameters are reloaded after the update so the next DocumentPrintData call sees the new
    // value.
    tdblink::of(dm()).LoadParameters();
    const cs::PrintRows rows = cs::DocumentPrintData(dm(), delivery).data.tables.value(QStringLiteral("明细"));
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[2].value(QStringLiteral("wp_mc")).toString(), QStringLiteral("节能灯泡"));
    // Padding rows still carry a running 序号, so the tenth row is numbered 10.
    EXPECT_EQ(rows[9].value(QStringLiteral("序号")).toInt(), 10);
    EXPECT_FALSE(rows[9].contains(QStringLiteral("sub_wpje"))); // a blank row prints empty
}

TEST_P(DocumentPrintTest, UnknownDocumentsAndTypesWithoutTemplateAreRefused)
{
    EXPECT_EQ(ErrorOf([&] { cs::DocumentPrintData(dm(), 4711); }), ErrorText(QStringLiteral("单据不存在")));
    // A document saved with type 0 and no party exists, yet is refused because no template belongs
    // to type 0.
    EXPECT_EQ(ErrorOf([&] { cs::DocumentPrintData(dm(), document(0, 0, 1)); }), ErrorText(QStringLiteral("此类单据没有打印模板")));
}

// The command-line tool prints through the same template; on SQLite, where
// the tool can open the test's company file.
TEST_P(DocumentPrintTest, TheCommandLineToolWritesThePdfAndRefusesClearly)
{
    // The command-line tool is looked up relative to the test binary's directory, inside the build
    // tree.
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cli/cangshu-cli");
    if (backend() != cs::Backend::Sqlite || !QFile::exists(cli))
        GTEST_SKIP() << "needs SQLite and a built cangshu-cli";
    const int id = document(21, customer_, 2);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Each run uses its own CANGSHU_HOME, so edited templates written below affect only this
    // test's runs.
    auto run = [&](const QStringList& args, QString* err = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CANGSHU_HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(cli,
                QStringList{QStringLiteral("report")} + args
                    + QStringList{QStringLiteral("--db"), QStringLiteral("sqlite:") + config_.file});
        // The result is the process exit code: 0 for a written PDF, 1 for a refused print, 2 for a
        // missing --pdf argument, as the checks below expect.
        p.waitForFinished(60000);
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    const QString pdf = home.filePath(QStringLiteral("d.pdf"));
    EXPECT_EQ(run({QStringLiteral("doc"), QString::number(id), QStringLiteral("--pdf"), pdf}), 0);
    EXPECT_TRUE(pdfTool(QStringLiteral("pdftotext"), pdf).contains(QStringLiteral("XS20240305-001")));

    QString err;
    EXPECT_EQ(run({QStringLiteral("doc"), QStringLiteral("4711"), QStringLiteral("--pdf"), pdf}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("错误:单据不存在"))) << err.toStdString();
    // An edited copy that does not read stops the print with its line.
    QDir(home.path()).mkpath(QStringLiteral("templates"));
    QFile broken(home.filePath(QStringLiteral("templates/销售单.rmf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The second line opens a placeholder without closing it, so loading the copy fails with a
    // line-2 message.
    broken.write("title 10\n  text 0 0 10 5 | {单位名称\n");
    broken.close();
    EXPECT_EQ(run({QStringLiteral("doc"), QString::number(id), QStringLiteral("--pdf"), pdf}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("错误:打印模板 销售单.rmf 第 2 行：占位符缺少“}”"))) << err.toStdString();
    EXPECT_EQ(run({QStringLiteral("doc"), QString::number(id)}), 2); // no --pdf
}

CS_ON_EVERY_BACKEND(DocumentPrintTest);

// The cases trace PadToFullPages: 12 lines at 10 per page become 20 and 55 become 60; 61 lines
// exceed six pages of 10, so nothing is added; 0 per page leaves 5 lines alone; an empty list
// still fills one page of 4.
TEST(DocumentPrintRows, PaddingFillsToWholePagesUpToSixPages)
{
    const struct {
        int lines, perPage, rows;
    } cases[] = {{3, 10, 10}, {12, 10, 20}, {10, 10, 10}, {55, 10, 60}, {61, 10, 61}, {5, 0, 5}, {0, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 lines, %2 per page").arg(c.lines).arg(c.perPage).toStdString());
        cs::PrintRows rows(c.lines, QVariantMap{{QStringLiteral("wp_mc"), QStringLiteral("x")}});
        cs::PadToFullPages(rows, c.perPage);
        EXPECT_EQ(rows.size(), c.rows);
    }
    EXPECT_EQ(cs::DocumentTemplateName(21, QStringLiteral("打印格式一")), QStringLiteral("销售单.rmf"));
    // A blank format name falls back to the default sales template, the same as 打印格式一.
    EXPECT_EQ(cs::DocumentTemplateName(21, QStringLiteral(" ")), QStringLiteral("销售单.rmf"));
    EXPECT_EQ(cs::DocumentTemplateName(21, QStringLiteral("打印格式二")), QStringLiteral("销售单1.rmf"));
}
