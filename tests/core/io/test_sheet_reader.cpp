// Reading the first sheet of .xlsx, .xls and delimited text files. Workbooks
// are made in the test: with the program's own .xlsx writer, as hand-written
// packages for the cell kinds it does not write, and as a minimal BIFF8
// compound file for .xls.
#include "core/frame/Errors.h"
#include "core/io/SheetReader.h"
#include "core/io/XlsxExport.h"

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace {

using Rows = QList<QStringList>;

// Rows as one readable text, so a failure shows the whole sheet.
std::string show(const Rows& rows)
{
    QStringList lines;
    for (const QStringList& r : rows)
        lines << QLatin1Char('[') + r.join(QLatin1Char('|')) + QLatin1Char(']');
    return lines.join(QLatin1Char('\n')).toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void writeZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zf);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION), ZIP_OK);
        zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

// The error text ReadFirstSheet raises for a file; "" when it reads.
QString readError(const QString& path)
{
    try {
        cs::ReadFirstSheet(path);
    } catch (const cs::Error& e) {
        return e.text();
    }
    return {};
}

// ---- a hand-written .xlsx package ----

QByteArray xml(const char* body) { return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + body; }

// Two sheets, listed so that the first one lives in sheet2.xml; styles with a
// built-in date, CJK and custom date formats, a time and a percentage.
std::vector<std::pair<const char*, QByteArray>> handWrittenPackage(const QByteArray& firstSheet, bool epoch1904 = false)
{
    const QByteArray workbook = QByteArray(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                                           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)")
        + (epoch1904 ? R"(<workbookPr date1904="1"/>)" : "")
        + R"(<sheets><sheet name="数据" sheetId="2" r:id="rId7"/><sheet name="其他" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    return {
        {"[Content_Types].xml", xml(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)")},
        {"_rels/.rels",
         xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
             R"(</Relationships>)")},
        {"xl/workbook.xml", xml(workbook.constData())},
        {"xl/_rels/workbook.xml.rels",
         xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
             R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
             R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
             R"(</Relationships>)")},
        {"xl/sharedStrings.xml",
         xml(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">)"
             R"(<si><t>编号</t></si>)"
             R"(<si><r><t>仓</t></r><r><rPr><b/></rPr><t xml:space="preserve">库 A</t></r><rPh sb="0" eb="1"><t>ソウコ</t></rPh></si>)"
             R"(<si><t>一_x000D_二_x005F_x0041_</t></si>)"
             R"(</sst>)")},
        {"xl/styles.xml",
         xml(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
             R"(<numFmt numFmtId="165" formatCode="yyyy\-mm\-dd\ hh:mm"/><numFmt numFmtId="166" formatCode="[Red]#,##0.00&quot; 天&quot;"/></numFmts>)"
             R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
             R"(<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
             R"(<xf numFmtId="20"/><xf numFmtId="10"/><xf numFmtId="31"/><xf numFmtId="166"/></cellXfs>)"
             R"(</styleSheet>)")},
        {"xl/worksheets/sheet1.xml",
         xml(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>第二张</t></is></c></row></sheetData></worksheet>)")},
        {"xl/worksheets/sheet2.xml", xml(firstSheet.constData())},
    };
}

QByteArray worksheet(const char* rows)
{
    return QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") + rows
        + "</sheetData></worksheet>";
}

// ---- a minimal .xls: one BIFF8 workbook stream in a compound file ----

class Biff {
public:
    void record(quint16 type, const QByteArray& body)
    {
        u16(type);
        u16(quint16(body.size()));
        bytes_ += body;
    }
    qsizetype size() const { return bytes_.size(); }
    QByteArray& bytes() { return bytes_; }
    void u16(quint16 v) { bytes_.append(le(v)); }

    template <typename T> static QByteArray le(T v)
    {
        QByteArray b(sizeof(T), '\0');
        qToLittleEndian(v, b.data());
        return b;
    }

private:
    QByteArray bytes_;
};

QByteArray bof(quint16 kind)
{
    return Biff::le<quint16>(0x0600) + Biff::le<quint16>(kind) + Biff::le<quint16>(0x0DBB) + Biff::le<quint16>(0x07CC)
        + Biff::le<quint32>(0) + Biff::le<quint32>(0x0006);
}

QByteArray xfRecord(quint16 format)
{
    // font 0, the format, a cell (not style) record, then alignment and borders left empty.
    return Biff::le<quint16>(0) + Biff::le<quint16>(format) + Biff::le<quint16>(0x0001) + QByteArray(14, '\0');
}

QByteArray cellHead(quint16 row, quint16 col, quint16 xf) { return Biff::le(row) + Biff::le(col) + Biff::le(xf); }

// Row 1: 名称 | 数量; row 2: 螺丝 | 12.5 | 7 (an RK integer); row 3: a date (XF 1, format 14) in column B.
QByteArray workbookStream()
{
    const QStringList strings = {QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("螺丝")};
    QByteArray sst = Biff::le<quint32>(quint32(strings.size())) + Biff::le<quint32>(quint32(strings.size()));
    for (const QString& s : strings) {
        sst += Biff::le<quint16>(quint16(s.size())) + QByteArray(1, '\x01'); // UTF-16 characters
        for (const QChar c : s)
            sst += Biff::le<quint16>(c.unicode());
    }
    const QByteArray name = QByteArray("\x06\x00", 2) + "Sheet1";

    Biff globals;
    globals.record(0x0809, bof(0x0005));
    globals.record(0x0042, Biff::le<quint16>(1200)); // code page: UTF-16
    globals.record(0x0022, Biff::le<quint16>(0));    // 1900 dates
    for (int i = 0; i < 16; ++i)                     // the style XFs every workbook starts with
        globals.record(0x00E0, xfRecord(0));
    globals.record(0x00E0, xfRecord(14)); // XF 16: a date
    const qsizetype sheetPosAt = globals.size() + 4;
    globals.record(0x0085, Biff::le<quint32>(0) + QByteArray(2, '\0') + name);
    globals.record(0x00FC, sst);
    // Excel never writes a workbook stream shorter than 4096 bytes (shorter
    // streams would live in the mini stream); a comment-like record fills it.
    globals.record(0x005C, QByteArray(4096 - globals.size() - 8, ' '));
    globals.record(0x000A, {});

    Biff sheet;
    sheet.record(0x0809, bof(0x0010));
    sheet.record(0x0200, Biff::le<quint32>(0) + Biff::le<quint32>(3) + Biff::le<quint16>(0) + Biff::le<quint16>(3) + Biff::le<quint16>(0));
    sheet.record(0x00FD, cellHead(0, 0, 15) + Biff::le<quint32>(0));
    sheet.record(0x00FD, cellHead(0, 1, 15) + Biff::le<quint32>(1));
    sheet.record(0x00FD, cellHead(1, 0, 15) + Biff::le<quint32>(2));
    sheet.record(0x0203, cellHead(1, 1, 15) + Biff::le<double>(12.5));
    sheet.record(0x027E, cellHead(1, 2, 15) + Biff::le<quint32>((7u << 2) | 2u));
    sheet.record(0x0203, cellHead(2, 1, 16) + Biff::le<double>(45296)); // 2024-01-05
    sheet.record(0x000A, {});

    QByteArray stream = globals.bytes();
    qToLittleEndian<quint32>(quint32(stream.size()), stream.data() + sheetPosAt);
    return stream + sheet.bytes();
}

// A version 3 compound file with 512-byte sectors: sector 0 the FAT, then the
// stream's sectors, then one directory sector (root entry + the stream).
QByteArray compoundFile(const QString& streamName, QByteArray stream)
{
    const quint32 end = 0xFFFFFFFE, free = 0xFFFFFFFF, fatSector = 0xFFFFFFFD;
    const quint32 streamSize = quint32(stream.size());
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);
    const quint32 dirSector = 1 + streamSectors;

    QByteArray header;
    header += QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, '\0');
    header += Biff::le<quint16>(0x003E) + Biff::le<quint16>(3) + Biff::le<quint16>(0xFFFE) + Biff::le<quint16>(9) + Biff::le<quint16>(6);
    header += QByteArray(6, '\0') + Biff::le<quint32>(0) + Biff::le<quint32>(1) + Biff::le<quint32>(dirSector);
    header += Biff::le<quint32>(0) + Biff::le<quint32>(4096) + Biff::le<quint32>(end) + Biff::le<quint32>(0);
    header += Biff::le<quint32>(end) + Biff::le<quint32>(0) + Biff::le<quint32>(0);
    for (int i = 1; i < 109; ++i)
        header += Biff::le<quint32>(free);

    QByteArray fat = Biff::le<quint32>(fatSector);
    for (quint32 s = 1; s <= streamSectors; ++s)
        fat += Biff::le<quint32>(s == streamSectors ? end : s + 1);
    fat += Biff::le<quint32>(end);
    while (fat.size() < 512)
        fat += Biff::le<quint32>(free);

    const auto entry = [&](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            e += Biff::le<quint16>(c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        e += Biff::le<quint16>(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2)) + QByteArray(1, char(type)) + QByteArray(1, '\x01');
        e += Biff::le<quint32>(free) + Biff::le<quint32>(free) + Biff::le<quint32>(child);
        e += QByteArray(16 + 4 + 16, '\0') + Biff::le<quint32>(start) + Biff::le<quint32>(size) + Biff::le<quint32>(0);
        return e;
    };
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, end, 0) + entry(streamName, 2, free, 1, streamSize);
    while (dir.size() < 512)
        dir += entry(QString(), 0, free, 0, 0);
    return header + fat + stream + dir;
}

class SheetReaderTest : public ::testing::Test {
protected:
    QString path(const QString& name) { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(SheetReaderTest, ReadsWhatTheXlsxWriterWrote)
{
    cs::DataSet data;
    data.setFields({"no", "name", "qty", "price", "day", "at", "ok", "note"});
    data.appendRow({QStringLiteral("001"), QStringLiteral("螺丝"), 7, 0.1 + 0.2, QDate(2024, 1, 5),
                    QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), true, QStringLiteral("第一行\n第二行")});
    data.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    data.appendRow(
        {QStringLiteral("002"), QStringLiteral("螺母"), -1234567.891, 12.199999999999999, QVariant(), QVariant(), false, QVariant()});
    const QVector<cs::ExportColumn> columns = {
        {"no", QStringLiteral("编号"), 80, true, {}},          {"name", QStringLiteral("名称"), 80, true, {}},
        {"qty", QStringLiteral("数量"), 80, true, "#,##0.00"}, {"price", QStringLiteral("单价"), 80, false, "0.00"},
        {"day", QStringLiteral("日期"), 80, true, {}},         {"at", QStringLiteral("时间"), 80, true, {}},
        {"ok", QStringLiteral("审核"), 80, true, {}},          {"note", QStringLiteral("备注"), 80, true, {}},
    };
    // The content decides the format, not the name.
    const QString file = path(QStringLiteral("导出.csv"));
    cs::WriteXlsx(file, columns, data);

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
    const QByteArray sheet = worksheet(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c r="D1" t="s"><v>2</v></c></row>)"
        R"(<row r="2"><c r="A2" s="1"><v>45296</v></c><c r="B2" s="2"><v>45296.75</v></c><c r="C2" s="3"><v>45296.5</v></c>)"
        R"(<c r="D2" s="3"><v>45296</v></c><c r="E2" s="4"><v>0.5</v></c><c r="F2" s="5"><v>0.125</v></c><c r="G2" s="6"><v>45296</v></c>)"
        R"(<c r="H2" s="7"><v>3.5</v></c></row>)"
        R"(<row r="4"><c t="b"><v>1</v></c><c t="e"><v>#DIV/0!</v></c><c t="str"><f>A1&amp;"x"</f><v>编号x</v></c>)"
        R"(<c><f>1/3</f><v>0.33333333333333331</v></c><c t="inlineStr"><is><t>内联</t></is></c><c s="1"/><c><v>1E-3</v></c></row>)");
    const QString file = path("kinds.xlsx");
    writeZip(file, handWrittenPackage(sheet));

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
    writeZip(mac, handWrittenPackage(worksheet(R"(<row r="1"><c r="A1" s="1"><v>43834</v></c></row>)"), true));
    EXPECT_EQ(show(cs::ReadFirstSheet(mac).rows), show(Rows{{"2024-01-05"}}));
}

TEST_F(SheetReaderTest, DelimitedTextInEveryEncoding)
{
    // The same rows separated by commas or tabs; quoted fields hold a comma,
    // doubled quotes and a line break.
    const auto rows = [](QChar delimiter) {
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
    QStringEncoder gb18030("GB18030");
    ASSERT_TRUE(gb18030.isValid());
    QStringEncoder utf16(QStringEncoder::Utf16LE);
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
    writeFile(file, compoundFile(QStringLiteral("Workbook"), workbookStream()));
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
    writeFile(path("picture.xlsx"), QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    writeFile(path("page.xls"), "<html><body><table><tr><td>1</td></tr></table></body></html>");
    writeFile(path("broken.xlsx"), QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    writeZip(path("other.xlsx"), {{"word/document.xml", xml("<document/>")}});
    writeFile(path("document.xls"), compoundFile(QStringLiteral("WordDocument"), QByteArray(4096, '\0')));
    writeFile(path("blank.csv"), ",,\r\n\r\n");
    writeZip(path("nocells.xlsx"), handWrittenPackage(worksheet(R"(<row r="1"><c r="A1" s="1"/></row>)")));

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
