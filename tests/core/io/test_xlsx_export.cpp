// The .xlsx writer, checked by reading the produced workbook back.
#include "core/base/Errors.h"
#include "core/io/XlsxExport.h"

#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <unzip.h>

namespace {

// Reads one zip entry through minizip in 8 KB chunks; a file that cannot be opened or an entry
// that cannot be found gives an empty array, which later shows as missing cells rather than a
// crash.
QByteArray zipEntry(const QString& zipPath, const char* name)
{
    QByteArray out;
    unzFile zf = unzOpen(QFile::encodeName(zipPath).constData());
    if (!zf)
        return out;
    if (unzLocateFile(zf, name, 0) == UNZ_OK && unzOpenCurrentFile(zf) == UNZ_OK) {
        char buf[8192];
        int n;
        while ((n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0)
            out.append(buf, n);
        unzCloseCurrentFile(zf);
    }
    unzClose(zf);
    return out;
}

// Collects the text of each <t> element in document order, so position i holds shared string i as
// long as each string has a single <t>.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (r.readNextStartElement() || !r.atEnd()) {
        if (r.isStartElement() && r.name() == QLatin1String("t"))
            out << r.readElementText();
        else if (!r.isStartElement())
            r.readNext();
    }
    return out;
}

struct Sheet {
    QMap<QString, QString> cells;  // "B2" -> text (shared strings resolved) or number
    QMap<int, bool> hiddenColumns; // 1-based column -> hidden
};

// "A1=名称 B1=金额 ..." so that a failure prints readable cells.
std::string cellsText(const QMap<QString, QString>& cells)
{
    QStringList parts;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(' ')).toStdString();
}

// Walks sheet1.xml once: each <c> records its reference and type, and the <v> that follows is
// stored under that reference, looked up in the shared strings when the type is s; cells with no
// <v> never enter the map.
Sheet readSheet(const QString& path)
{
    const QStringList strings = sharedStrings(zipEntry(path, "xl/sharedStrings.xml"));
    Sheet s;
    QXmlStreamReader r(zipEntry(path, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("col")) {
            // A <col> element covers min to max, so every column in that range gets the hidden
            // flag.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                s.hiddenColumns[c] = a.value("hidden") == QLatin1String("1");
        } else if (r.name() == QLatin1String("c")) {
            ref = a.value("r").toString();
            type = a.value("t").toString();
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            s.cells[ref] = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        }
    }
    return s;
}

TEST(XlsxExport, WritesTitlesValuesAndHiddenColumnsInColumnOrder)
{
    cs::DataSet data;
    data.setFields({"id", "name", "amount", "day", "qty"});
    data.appendRow({7, QStringLiteral("螺丝"), 12.5, QDate(2024, 1, 5), 3});
    data.appendRow({8, QStringLiteral("螺母"), QVariant(), QStringLiteral("2024-02-29"), QStringLiteral("4.25")});

    // The columns order the sheet, not the data's fields: name comes first and id third, hidden;
    // nosuchfield names no field, so F gets only its title.
    const QVector<cs::ExportColumn> columns = {
        {"name", QStringLiteral("名称"), 120, true, {}},     {"amount", QStringLiteral("金额"), 80, true, "0.00"},
        {"id", QStringLiteral("编号"), 40, false, {}},       {"day", QStringLiteral("日期"), 90, true, {}},
        {"qty", QStringLiteral("数量"), 60, true, "0.0000"}, {"nosuchfield", QStringLiteral("备注"), 60, true, {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xlsx");
    cs::WriteXlsx(path, columns, data);

    const Sheet s = readSheet(path);
    // 45296 is 2024-01-05; the text "2024-02-29" is written as 45351, 55 days later, and the text
    // "4.25" as a number.
    const QMap<QString, QString> expected = {
        {"A1", QStringLiteral("名称")},
        {"B1", QStringLiteral("金额")},
        {"C1", QStringLiteral("编号")},
        {"D1", QStringLiteral("日期")},
        {"E1", QStringLiteral("数量")},
        {"F1", QStringLiteral("备注")},
        {"A2", QStringLiteral("螺丝")},
        {"B2", "12.5"},
        {"C2", "7"},
        {"D2", "45296"},
        {"E2", "3"},
        {"A3", QStringLiteral("螺母")},
        {"C3", "8"},
        {"D3", "45351"},
        {"E3", "4.25"},
    };
    // Exactly these cells: the null amount and the unknown field stay blank.
    EXPECT_EQ(cellsText(s.cells), cellsText(expected));
    // Column 3 holds id, the only column with visible false.
    EXPECT_TRUE(s.hiddenColumns.value(3));
    EXPECT_FALSE(s.hiddenColumns.value(1));
    EXPECT_FALSE(s.hiddenColumns.value(2));

    const QString styles = QString::fromUtf8(zipEntry(path, "xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yyyy-mm-dd\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("宋体")));
}

TEST(XlsxExport, UnwritablePathRaisesError)
{
    cs::DataSet data;
    data.setFields({"a"});
    data.appendRow({1});
    QTemporaryDir dir;
    try {
        // The parent directories do not exist, so the write must fail with an error text carrying
        // the 错误: prefix.
        cs::WriteXlsx(dir.filePath("missing/dir/out.xlsx"), {{"a", "A", 80, true, {}}}, data);
        FAIL() << "no error";
    } catch (const cs::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("错误:"))) << e.what();
    }
}

} // namespace
