// Print templates: the text is parsed and, when it reads, laid out with data
// for every variable and field it names (three rows per detail table).
#include "FuzzTarget.h"

#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// Every .rmf file in the shipped folder, read in name order, plus one template written here. A
// file that cannot be opened is skipped, so an empty or missing folder leaves only the extra one.
QList<QByteArray> seeds()
{
    QList<QByteArray> out;
    const QDir shipped(cs::ShippedTemplateDir());
    for (const QString& name : shipped.entryList({QStringLiteral("*.rmf")}, QDir::Files, QDir::Name)) {
        QFile f(shipped.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out << f.readAll();
    }
    out << QByteArray("page 100x80 landscape\nmargins 5 5 5 5\nfont 9\ntitle 10\n  text 0 0 90 10 size=14 bold center wrap | "
                      "{{{公司名称}}} {登记日期:yyyy年M月d日}\ndetail 6 明细\n  text 0 0 30 6 border right | {明细.je:#,##0.00}\n"
                      "  line 0 6 90 6 width=0.5\n  box 0 0 90 6\nsummary 8\n  text 0 0 90 8 | 第{页码}页/共{总页数}页\n");
    return out;
}

// A value of each kind a template formats: numbers, dates and text.
QVariant valueFor(int i)
{
    // Picks the kind by i mod 4. i = 4 gives 1234.5 * 5 = 6172.5; i = 5 gives 2024-01-05 plus 5
    // days, which is 2024-01-10.
    switch (i % 4) {
    case 0: return 1234.5 * (i + 1);
    case 1: return QDate(2024, 1, 5).addDays(i);
    case 2: return QStringLiteral("文字%1").arg(i);
    default: return -0.005;
    }
}

bool run(const QByteArray& input)
{
    const cs::ReportTemplate tpl = cs::ParseTemplate(QString::fromUtf8(input), QStringLiteral("fuzz.rmf"));
    cs::PrintData data;
    int n = 0;
    for (const cs::TemplateBand& band : tpl.bands)
        for (const cs::TemplateItem& item : band.items)
            for (const cs::TextPart& part : item.parts) {
                if (!part.placeholder)
                    continue;
                // A placeholder without a table becomes a variable. One with a table fills that
                // field in three rows, with the values for n, n+1 and n+2, while n moves on by
                // only one.
                if (part.table.isEmpty()) {
                    data.variables.insert(part.name, valueFor(n++));
                } else {
                    cs::PrintRows& rows = data.tables[part.table];
                    // resize keeps rows that earlier fields of the same table filled, so all of a
                    // table's fields share its three rows.
                    rows.resize(3);
                    for (int r = 0; r < 3; ++r)
                        rows[r].insert(part.name, valueFor(n + r));
                    ++n;
                }
            }
    // The result is dropped; only a crash, a hang or an exception other than cs::Error fails the
    // input.
    cs::RenderTemplate(tpl, data);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The final true asks Main for a QGuiApplication, offscreen unless a platform is already set.
    return fuzz::Main(argc, argv,
                      {"template",
                       seeds,
                       run,
                       {"page ", "A4", "x", "margins ", "font ", "title ", "header ", "detail ", "summary ", "pageheader ",
                        "pagefooter ", "text ", "line ", "box ", " | ", "{", "}", "{{", "}}", "{明细.", ":0.00}", ":yyyy-MM-dd}",
                        ":#,##0.00;-#,##0.00}", "size=", "width=", " bold", " wrap", " border", " center", " landscape", "\n",
                        "1e308", "nan", "inf", "0.0000001"},
                       64 << 10,
                       true});
}
