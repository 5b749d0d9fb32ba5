// .xlsx packages. An input is either a zip file as it is (it starts with
// "PK"), or the package's parts written one after another, each after a line
// "@@ <part name>", which the target zips before reading: most mutations then
// reach the XML instead of breaking the zip's checksums.
#include "SheetTargets.h"

#include "core/io/SheetSamples.h"
#include "core/io/XlsxExport.h"

#include <QDate>
#include <QFile>

namespace {

using cs::test::ZipParts;

const QByteArray kMarker = "@@ ";

// Each part becomes "@@ ", its name, a newline, its bytes and a newline: a part x with bytes ab
// gives "@@ x\nab\n".
QByteArray joinParts(const ZipParts& parts)
{
    QByteArray out;
    for (const auto& [name, bytes] : parts)
        out += kMarker + name + '\n' + bytes + '\n';
    return out;
}

// Only lines that start with the marker open a part. Lines before the first marker are dropped,
// and every other line, with a newline added, goes to the last part opened.
ZipParts splitParts(const QByteArray& input)
{
    ZipParts parts;
    for (const QByteArray& chunk : input.split('\n')) {
        if (chunk.startsWith(kMarker))
            parts.push_back({chunk.mid(kMarker.size()), {}});
        else if (!parts.empty())
            parts.back().second += chunk + '\n';
    }
    return parts;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty seed instead of stopping the run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Covers shared strings, styled numbers, a boolean, an error, a formula with cached text, an
// inline string and exponent notation; row 3 is left out and the cells of row 4 have no r.
const char* kSheet = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)"
                     R"(<row r="2"><c r="A2" s="1"><v>45296</v></c><c r="B2" s="3"><v>45296.5</v></c><c r="C2" s="4"><v>0.5</v></c>)"
                     R"(<c r="D2" t="b"><v>1</v></c><c r="E2" t="e"><v>#N/A</v></c><c r="F2" t="str"><f>A1</f><v>x</v></c></row>)"
                     R"(<row r="4"><c t="inlineStr"><is><t>内联</t></is></c><c><v>1E-3</v></c><c s="7"><v>3.5</v></c></row>)";

QList<QByteArray> seeds()
{
    const ZipParts package = cs::test::XlsxPackage(cs::test::Worksheet(kSheet));
    const QString zipped = fuzz::ScratchDir() + QStringLiteral("seed.xlsx");
    cs::test::WriteZip(zipped, package);
    // And what the program's own writer makes.
    cs::DataSet data;
    data.setFields({"no", "qty", "day"});
    data.appendRow({QStringLiteral("A01"), 12.5, QDate(2024, 1, 5)});
    const QString written = fuzz::ScratchDir() + QStringLiteral("written.xlsx");
    cs::WriteXlsx(written, {{"no", QStringLiteral("编号"), 80, true, {}}, {"qty", QStringLiteral("数量"), 80, true, "0.00"},
                            {"day", QStringLiteral("日期"), 80, true, {}}},
                  data);
    // Two seeds in the parts form and two real zip files, so both input forms are in the pool from
    // the start.
    return {joinParts(package), joinParts(cs::test::XlsxPackage(cs::test::Worksheet(kSheet), true)), fileBytes(zipped),
            fileBytes(written)};
}

bool run(const QByteArray& input)
{
    const QString path = fuzz::ScratchDir() + QStringLiteral("input.xlsx");
    // Input starting with "PK" is written unchanged; anything else is split into parts and zipped.
    if (input.startsWith("PK")) {
        fuzz::ScratchFile(QStringLiteral("input.xlsx"), input);
    } else {
        // Removed first so WriteZip starts without the previous input's file. A zip that cannot be
        // written counts as not read, and no reader is called.
        QFile::remove(path);
        if (!cs::test::WriteZip(path, splitParts(input)))
            return false;
    }
    // True only when both entry points read the file.
    return fuzz::ReadSpreadsheet(path);
}

} // namespace

int main(int argc, char** argv)
{
    return fuzz::Main(argc, argv,
                      {"xlsx",
                       seeds,
                       run,
                       {"<row r=\"", "<c r=\"", "\" t=\"s\"", " t=\"inlineStr\"", "<v>", "</v>", "<is><t>", "</t></is>", "<si><t>",
                        "</c>", "</row>", "<f>", " s=\"", "_x0041_", "_xD800_", "<rPh>", "</rPh>", "<numFmt numFmtId=\"",
                        "formatCode=\"", "<xf numFmtId=\"", "date1904=\"1\"", "<!DOCTYPE a [<!ENTITY e \"xxxxxxxx\">]>", "&e;",
                        "&#0;", "<![CDATA[", "]]>", "r:id=\"", "Target=\"", "../../", "@@ xl/worksheets/sheet2.xml\n",
                        "@@ xl/sharedStrings.xml\n", "XFD1048576", "A1048577"}});
}
