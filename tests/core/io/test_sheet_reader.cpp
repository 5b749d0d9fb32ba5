// Reading the first sheet of .xlsx, .xls and delimited text files. Workbooks
// are made in the test: with the program's own .xlsx writer, as hand-written
// packages for the cell kinds it does not write, and as a minimal BIFF8
// compound file for .xls.
#include "core/base/Errors.h"
#include "core/io/SheetReader.h"
#include "core/io/SheetSamples.h"
#include "core/io/XlsxExport.h"

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace cs::test;
using Rows = QList<QStringList>;

// Rows as one readable text, so a failure shows the whole sheet.
std::string show(const Rows& rows)
{
    // Each row becomes "[a|b|c]" on its own line, so an empty row shows as "[]" and a dropped
    // trailing cell shows as a shorter bracket; comparing these strings lets gtest print both
    // sheets whole.
    QStringList lines;
    for (const QStringList& r : rows)
        lines << QLatin1Char('[') + r.join(QLatin1Char('|')) + QLatin1Char(']');
    return lines.join(QLatin1Char('\n')).toStdString();
}

// WriteFile returns "" when the file cannot be written, which fails the assertion.
void writeFile(const QString& path, const QByteArray& bytes) { ASSERT_FALSE(WriteFile(path, bytes).isEmpty()); }

void writeZip(const QString& path, const ZipParts& parts) { ASSERT_TRUE(WriteZip(path, parts)); }

// The error text ReadFirstSheet raises for a file; "" when it reads.
QString readError(const QString& path)
{
    // Any cs::Error is turned into its text and a successful read gives an empty string, so a case
    // that expects a message and gets none fails with a visible difference.
    try {
        cs::ReadFirstSheet(path);
    } catch (const cs::Error& e) {
        return e.text();
    }
    return {};
}

// Each test gets its own temporary directory, removed with the fixture.
class SheetReaderTest : public ::testing::Test {
protected:
    QString path(const QString& name) { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(SheetReaderTest, ReadsWhatTheXlsxWriterWrote)
{
    cs::DataSet data;
    data.setFields({"no", "name", "qty", "price", "day", "at", "ok", "note"});
    // 0.1 + 0.2 is 0.30000000000000004 as a double and is expected back as "0.3", as
    // 12.199999999999999 is expected as "12.2": numbers come back rounded to 15 significant
    // digits.
    data.appendRow({QStringLiteral("001"), QStringLiteral("螺丝"), 7, 0.1 + 0.2, QDate(2024, 1, 5),
                    QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), true, QStringLiteral("第一行\n第二行")});
    // A row of nulls is expected back as an empty row.
    data.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    data.appendRow(
        {QStringLiteral("002"), QStringLiteral("螺母"), -1234567.891, 12.199999999999999, QVariant(), QVariant(), false, QVariant()});
    // price is the one column with visible false; it is still expected back like the others.
    const QVector<cs::ExportColumn> columns = {
        {"no", QStringLiteral("编号"), 80, true, {}},          {"name", QStringLiteral("名称"), 80, true, {}},
        {"qty", QStringLiteral("数量"), 80, true, "#,##0.00"}, {"price", QStringLiteral("单价"), 80, false, "0.00"},
        {"day", QStringLiteral("日期"), 80, true, {}},         {"at", QStringLiteral("时间"), 80, true, {}},
        {"ok", QStringLiteral("审核"), 80, true, {}},          {"note", QStringLiteral("备注"), 80, true, {}},
    };
    // The content decides the format, not the name.
    const QString file = path(QStringLiteral("导出.csv"));
    // The file holds a workbook despite its .csv name, and it is read as one.
    cs::WriteXlsx(file, columns, data);

    // Row 3 comes back empty, and row 4 stops at "FALSE" because its trailing null note yields no
    // cell.
    const Rows expected = {
        {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("日期"),
         QStringLiteral("时间"), QStringLiteral("审核"), QStringLiteral("备注")},
        {QStringLiteral("001"), QStringLiteral("螺丝"), "7", "0.3", "2024-01-05", "2024-02-29 13:05:09", "TRUE",
         QStringLiteral("第一行\n第二行")},
        {},
        {QStringLiteral("002"), QStringLiteral("螺母"), "-1234567.891", "12.2", "", "", "FALSE"},
    };
    EXPECT_EQ(show(cs::ReadFirstSheet(file).rows), show(expected));
}

TEST_F(SheetReaderTest, XlsxCellKindsStylesAndSparseRows)
{
    // Row 3 is missing, row 4's cells carry no references, strings come
    // shared (rich text with a phonetic guide, escapes) or inline.
    const QByteArray sheet = Worksheet(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c r="D1" t="s"><v>2</v></c></row>)"
        R"(<row r="2"><c r="A2" s="1"><v>45296</v></c><c r="B2" s="2"><v>45296.75</v></c><c r="C2" s="3"><v>45296.5</v></c>)"
        R"(<c r="D2" s="3"><v>45296</v></c><c r="E2" s="4"><v>0.5</v></c><c r="F2" s="5"><v>0.125</v></c><c r="G2" s="6"><v>45296</v></c>)"
        R"(<c r="H2" s="7"><v>3.5</v></c></row>)"
        R"(<row r="4"><c t="b"><v>1</v></c><c t="e"><v>#DIV/0!</v></c><c t="str"><f>A1&amp;"x"</f><v>编号x</v></c>)"
        R"(<c><f>1/3</f><v>0.33333333333333331</v></c><c t="inlineStr"><is><t>内联</t></is></c><c s="1"/><c><v>1E-3</v></c></row>)");
    const QString file = path("kinds.xlsx");
    // XlsxPackage lists this sheet first in the workbook though it is stored as sheet2.xml.
    writeZip(file, XlsxPackage(sheet));

    // In row 2 the style decides the text: 45296.75 shows as a date alone, 45296.5 keeps its
    // 12:00:00, a whole 45296 under the same style drops the time, 0.5 becomes 12:00:00 and 0.125
    // stays a number. Row 4 has no cell references, so its cells fill A to G in order; formulas
    // give their cached values, 1/3 is cut to 15 significant digits, the valueless styled cell is
    // "" and 1E-3 becomes "0.001".
    const Rows expected = {
        {QStringLiteral("编号"), "", QStringLiteral("仓库 A"), QStringLiteral("一\r二_x0041_")},
        {"2024-01-05", "2024-01-05", "2024-01-05 12:00:00", "2024-01-05", "12:00:00", "0.125", "2024-01-05", "3.5"},
        {},
        {"TRUE", "#DIV/0!", QStringLiteral("编号x"), "0.333333333333333", QStringLiteral("内联"), "", "0.001"},
    };
    EXPECT_EQ(show(cs::ReadFirstSheet(file).rows), show(expected));
    // Every sheet by name, in the workbook's order (not the parts' order).
    const QList<cs::NamedSheet> all = cs::ReadSheets(file);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].name, QStringLiteral("数据"));
    EXPECT_EQ(show(all[0].sheet.rows), show(expected));
    EXPECT_EQ(all[1].name, QStringLiteral("其他"));
    EXPECT_EQ(show(all[1].sheet.rows), show(Rows{{QStringLiteral("第二张")}}));

    // Workbooks made on the 1904 calendar count days from 1904-01-01.
    const QString mac = path("mac.xlsx");
    // 43834 is 1462 days less than the 45296 used above, the gap between the 1900 and 1904
    // calendars, so both read as 2024-01-05.
    writeZip(mac, XlsxPackage(Worksheet(R"(<row r="1"><c r="A1" s="1"><v>43834</v></c></row>)"), true));
    EXPECT_EQ(show(cs::ReadFirstSheet(mac).rows), show(Rows{{"2024-01-05"}}));
}

TEST_F(SheetReaderTest, DelimitedTextInEveryEncoding)
{
    // The same rows separated by commas or tabs; quoted fields hold a comma,
    // doubled quotes and a line break.
    const auto rows = [](QChar delimiter) {
        // ¦ is only a placeholder replaced by the delimiter; the text mixes \r\n and \n endings,
        // has a blank line, and ends "002¦螺母¦¦", whose two trailing empty fields are absent from
        // the expected row.
        return QStringLiteral("编号¦名称¦备注\r\n"
                              "001¦\"螺丝, 十字\"¦\"说\"\"明\"\"\n第二行\"\r\n"
                              "\r\n"
                              "002¦螺母¦¦\n")
            .replace(QChar(u'¦'), delimiter);
    };
    const QString text = rows(QLatin1Char(','));
    const QString tabs = rows(QLatin1Char('\t'));
    const Rows expected = {
        {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("备注")},
        {QStringLiteral("001"), QStringLiteral("螺丝, 十字"), QStringLiteral("说\"明\"\n第二行")},
        {},
        {QStringLiteral("002"), QStringLiteral("螺母")},
    };
    // The test stops here if the GB18030 encoder is invalid, since that case cannot be built
    // without it.
    QStringEncoder gb18030("GB18030");
    ASSERT_TRUE(gb18030.isValid());
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // Each variant must be told apart by its bytes: plain UTF-8, UTF-8 after a byte-order mark,
    // GB18030 with no mark, UTF-16LE after an FF FE mark, and tab-separated text under an .xls
    // name.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"utf8.csv", text.toUtf8()},      {"bom.csv", QByteArray("\xef\xbb\xbf") + text.toUtf8()},
        {"gb.csv", gb18030.encode(text)}, {"utf16.txt", QByteArray("\xff\xfe") + QByteArray(utf16.encode(tabs))},
        {"tabs.xls", tabs.toUtf8()},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        writeFile(path(f.name), f.bytes);
        EXPECT_EQ(show(cs::ReadFirstSheet(path(f.name)).rows), show(expected));
    }
    // GB18030 bytes written by hand: 仓库 = B2D6 BFE2.
    writeFile(path("hand.csv"), QByteArray::fromHex("b2d6bfe22c3132"));
    EXPECT_EQ(show(cs::ReadFirstSheet(path("hand.csv")).rows), show(Rows{{QStringLiteral("仓库"), "12"}}));
}

TEST_F(SheetReaderTest, ReadsALegacyXlsWorkbook)
{
    const QString file = path("legacy.xls");
    // The BIFF8 stream goes inside a compound file as the stream Workbook; a compound file holding
    // only a WordDocument stream is refused in the last test.
    writeFile(file, CompoundFile(QStringLiteral("Workbook"), XlsWorkbookStream()));
    // Row 3 has a value only in column B, so column A reads as ""; the 7 stored as an RK integer
    // prints without a decimal part.
    const Rows expected = {
        {QStringLiteral("名称"), QStringLiteral("数量")},
        {QStringLiteral("螺丝"), "12.5", "7"},
        {"", "2024-01-05"},
    };
    EXPECT_EQ(show(cs::ReadFirstSheet(file).rows), show(expected));
}

TEST_F(SheetReaderTest, ClearMessagesForFilesItCannotRead)
{
    const QString notASpreadsheet = QStringLiteral("错误:不是有效的电子表格文件：");
    const QString empty = QStringLiteral("错误:电子表格中没有数据：");
    // Each file carries a spreadsheet name but cannot be read as a sheet: foreign bytes, a zip cut
    // short, a zip without a workbook, a compound file without a Workbook stream, and files whose
    // only content is delimiters or a valueless cell.
    writeFile(path("picture.xlsx"), QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    writeFile(path("page.xls"), "<html><body><table><tr><td>1</td></tr></table></body></html>");
    writeFile(path("broken.xlsx"), QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    writeZip(path("other.xlsx"), {{"word/document.xml", Xml("<document/>")}});
    writeFile(path("document.xls"), CompoundFile(QStringLiteral("WordDocument"), QByteArray(4096, '\0')));
    writeFile(path("blank.csv"), ",,\r\n\r\n");
    writeZip(path("nocells.xlsx"), XlsxPackage(Worksheet(R"(<row r="1"><c r="A1" s="1"/></row>)")));

    const struct {
        const char* file;
        QString error;
    } cases[] = {
        {"missing.xlsx", QStringLiteral("错误:文件不存在：") + path("missing.xlsx")},
        {"picture.xlsx", notASpreadsheet + "picture.xlsx"},
        {"page.xls", notASpreadsheet + "page.xls"},
        {"broken.xlsx", notASpreadsheet + "broken.xlsx"},
        {"other.xlsx", notASpreadsheet + "other.xlsx"},
        {"document.xls", notASpreadsheet + "document.xls"},
        {"blank.csv", empty + "blank.csv"},
        {"nocells.xlsx", empty + "nocells.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(path(c.file)), c.error) << c.file;
}

} // namespace
