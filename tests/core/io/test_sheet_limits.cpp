// Every reader bounds what it accepts: a tiny file naming a cell far beyond
// the grid, or a zip that inflates to gigabytes, is refused with the limit in
// the message instead of allocating until the process dies.
#include "core/base/Errors.h"
#include "core/io/SheetReader.h"
#include "core/io/SheetSamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace cs::test;

namespace {

const QString kTooManyRows = QStringLiteral("错误:电子表格超出行数上限（最多 1048576 行）");
QString tooManyColumns(int row) { return QStringLiteral("错误:电子表格第 %1 行超出列数上限（最多 16384 列，A 至 XFD）").arg(row); }

class SheetLimitsTest : public ::testing::Test {
protected:
    QString path(const QString& name) { return dir_.filePath(name); }
    QString file(const QString& name, const QByteArray& bytes) { return WriteFile(path(name), bytes); }
    QString xlsx(const QString& name, const QByteArray& rows)
    {
        EXPECT_TRUE(WriteZip(path(name), XlsxPackage(Worksheet(rows.constData()))));
        return path(name);
    }
    // The error text, "" when the file reads.
    static QString errorOf(const QString& file)
    {
        try {
            cs::ReadFirstSheet(file);
        } catch (const cs::Error& e) {
            return e.text();
        }
        return {};
    }
    QTemporaryDir dir_;
};

TEST_F(SheetLimitsTest, CellsBeyondTheGridAreRefused)
{
    QByteArray thousandRowsAtXfd;
    for (int r = 1; r <= 1000; ++r)
        thousandRowsAtXfd += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
    QByteArray wideLine;
    for (int c = 0; c < 16385; ++c)
        wideLine += "1,";
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {xlsx("row.xlsx", R"(<row r="2000000000"><c r="A2000000000"><v>1</v></c></row>)"), kTooManyRows},
        {xlsx("digits.xlsx", R"(<row r="99999999999999999999"><c><v>1</v></c></row>)"), kTooManyRows},
        {xlsx("column.xlsx", R"(<row r="3"><c r="ZZZZZZ3"><v>1</v></c></row>)"), tooManyColumns(3)},
        {xlsx("letters.xlsx", R"(<row r="1"><c r="ZZZZZZZZZZZZZZZZZZZZ1"><v>1</v></c></row>)"), tooManyColumns(1)},
        {xlsx("next.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"), tooManyColumns(1)},
        {xlsx("cells.xlsx", thousandRowsAtXfd),
         QStringLiteral("错误:电子表格超出单元格数上限（最多 10000000 个单元格，有内容的单元格之前的空白格也计在内）")},
        {file("wide.csv", wideLine), tooManyColumns(1)},
        {file("long.csv", QByteArray("1\n").repeated(1048577)), kTooManyRows},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.file), c.error) << c.file.toStdString();
}

TEST_F(SheetLimitsTest, TheLastRowAndColumnOfTheGridRead)
{
    const cs::Sheet sheet
        = cs::ReadFirstSheet(xlsx("edge.xlsx", R"(<row r="1"><c r="XFD1" t="inlineStr"><is><t>末列</t></is></c></row>)"
                                               R"(<row r="1048576"><c r="A1048576"><v>7</v></c></row>)"));
    ASSERT_EQ(sheet.rows.size(), 1048576);
    EXPECT_EQ(sheet.cell(0, 16383), QStringLiteral("末列"));
    EXPECT_EQ(sheet.cell(1048575, 0), QStringLiteral("7"));
}

// A sheet part of 256 MB of blanks deflates to a few hundred kilobytes; the
// reader stops at the cap instead of inflating it whole.
TEST_F(SheetLimitsTest, APackageThatInflatesBeyondTheCapIsRefused)
{
    ZipParts parts = XlsxPackage(Worksheet(""));
    const QString bomb = path(QStringLiteral("bomb.xlsx"));
    zipFile zf = zipOpen64(QFile::encodeName(bomb).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zf);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1), ZIP_OK);
        zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size()));
        if (name == "xl/worksheets/sheet2.xml") {
            const QByteArray blanks(1 << 20, ' ');
            for (int i = 0; i < 256; ++i)
                zipWriteInFileInZip(zf, blanks.constData(), unsigned(blanks.size()));
        }
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    ASSERT_LT(QFile(bomb).size(), 2 << 20);

    const QString error = QStringLiteral("错误:电子表格超出大小上限（内容最多 200 MB，压缩的文件按解压后计），不能读取：");
    EXPECT_EQ(errorOf(bomb), error + "bomb.xlsx");

    // A file larger than the cap is not read at all, whatever it holds.
    QFile big(path(QStringLiteral("big.csv")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(cs::kMaxSheetBytes + 1)); // sparse: no disk space used
    big.close();
    EXPECT_EQ(errorOf(big.fileName()), error + "big.csv");
}

} // namespace
