// .xlsx: a zip package of XML parts. The first sheet is found through the
// workbook and its relationships; strings come from the shared string table
// or the cell itself, and a number is shown as a date when its style's number
// format is a date format.
#include "core/base/Errors.h"
#include "core/io/SheetFormats.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <vector>

namespace cs::sheet {
namespace {

class Package {
public:
    explicit Package(const QString& path) : path_(path)
    {
        zip_ = unzOpen64(QFile::encodeName(path).constData());
        if (!zip_)
            RaiseNotASpreadsheet(path);
    }
    ~Package() { unzClose(zip_); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const QString& name) { return unzLocateFile(zip_, name.toUtf8().constData(), 2) == UNZ_OK; }

    // The part's bytes; a missing or damaged part is no spreadsheet. All the
    // parts read from one package unpack to at most kMaxSheetBytes together:
    // a small zip may claim, or inflate to, gigabytes.
    QByteArray read(const QString& name)
    {
        if (!has(name) || unzOpenCurrentFile(zip_) != UNZ_OK)
            RaiseNotASpreadsheet(path_);
        QByteArray out;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
            if (info.uncompressed_size > ZPOS64_T(kMaxSheetBytes - unpacked_))
                tooLarge();
            out.reserve(qsizetype(std::min<ZPOS64_T>(info.uncompressed_size, 64 << 20))); // the size is only a claim
        }
        char buf[65536];
        int n;
        while ((n = unzReadCurrentFile(zip_, buf, sizeof buf)) > 0) {
            unpacked_ += n;
            if (unpacked_ > kMaxSheetBytes)
                tooLarge();
            out.append(buf, n);
        }
        const int closed = unzCloseCurrentFile(zip_); // checks the CRC
        if (n < 0 || closed != UNZ_OK)
            RaiseNotASpreadsheet(path_);
        return out;
    }

private:
    [[noreturn]] void tooLarge()
    {
        unzCloseCurrentFile(zip_);
        RaiseTooLarge(path_);
    }

    QString path_;
    unzFile zip_ = nullptr;
    qint64 unpacked_ = 0;
};

void checkXml(const QXmlStreamReader& r, const QString& path)
{
    if (r.hasError())
        RaiseNotASpreadsheet(path);
}

// "xl/workbook.xml" + "worksheets/sheet1.xml" → "xl/worksheets/sheet1.xml".
QString resolve(const QString& base, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'));
    parts.removeLast();
    for (const QString& p : target.split(QLatin1Char('/'))) {
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != QLatin1String(".")) {
            parts << p;
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString relsOf(const QString& part)
{
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship {
    QString type; // the last segment of the type URI: "worksheet", "sharedStrings", ...
    QString target;
};

QHash<QString, Relationship> relationships(Package& zip, const QString& part, const QString& path)
{
    QHash<QString, Relationship> out;
    const QString rels = relsOf(part);
    if (!zip.has(rels))
        return out;
    QXmlStreamReader r(zip.read(rels));
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            const auto a = r.attributes();
            const QString type = a.value(QLatin1String("Type")).toString();
            out.insert(a.value(QLatin1String("Id")).toString(),
                       {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1), resolve(part, a.value(QLatin1String("Target")).toString())});
        }
    }
    checkXml(r, path);
    return out;
}

// Characters a cell cannot hold in XML are written as _xHHHH_.
QString unescape(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype at = 0;
    for (auto it = escaped.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

// The text of a string item (<si> or <is>): plain <t>, or the runs of rich
// text, leaving out the phonetic guide (<rPh>). The reader stands on the
// item's start and ends on its end.
QString stringItem(QXmlStreamReader& r)
{
    const QString item = r.name().toString();
    QString text;
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (r.name() == QLatin1String("t") && phonetic == 0)
                text += r.readElementText();
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("rPh"))
                --phonetic;
            else if (r.name() == item)
                break;
        }
    }
    return unescape(text);
}

std::vector<QString> sharedStrings(const QByteArray& xml, const QString& path)
{
    std::vector<QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            if (qint64(out.size()) >= kMaxSheetCells)
                RaiseError(QStringLiteral("电子表格超出单元格数上限（共享文字最多 %1 条）").arg(kMaxSheetCells));
            out.push_back(stringItem(r));
        }
    }
    checkXml(r, path);
    return out;
}

// Built-in number formats that show dates or times, including those of the
// Chinese, Japanese and Korean editions.
NumberKind builtInKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 || id == 58)
        return NumberKind::Date;
    if (id == 22)
        return NumberKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
        return NumberKind::Time;
    return NumberKind::Number;
}

// A custom format shows a date when its first section has year, month or day
// codes outside quoted text, escapes and brackets; hours or seconds make it a
// time ("mm" next to them is minutes).
NumberKind customKind(const QString& code)
{
    QString codes;
    bool elapsed = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"')) {
            const int end = int(code.indexOf(QLatin1Char('"'), i + 1));
            i = end < 0 ? int(code.size()) : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const int end = int(code.indexOf(QLatin1Char(']'), i + 1));
            const QString inside = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1).toLower();
            static const QRegularExpression elapsedCode(QStringLiteral("^(h+|m+|s+)$"));
            elapsed = elapsed || elapsedCode.match(inside).hasMatch();
            i = end < 0 ? int(code.size()) : end;
        } else {
            codes += c.toLower();
        }
    }
    codes.remove(QLatin1String("am/pm")).remove(QLatin1String("a/p")).remove(QLatin1String("general"));
    const bool time = elapsed || codes.contains(QLatin1Char('h')) || codes.contains(QLatin1Char('s'));
    const bool date = codes.contains(QLatin1Char('y')) || codes.contains(QLatin1Char('d')) || (codes.contains(QLatin1Char('m')) && !time);
    if (date)
        return time ? NumberKind::DateTime : NumberKind::Date;
    return time ? NumberKind::Time : NumberKind::Number;
}

constexpr int kMaxStyles = 65536;

// The kind of every cell style (the index a cell's s attribute names).
std::vector<NumberKind> styleKinds(const QByteArray& xml, const QString& path)
{
    QHash<int, QString> custom;
    std::vector<NumberKind> out;
    bool inCellXfs = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            // A workbook holds at most 64,000 formats; styles beyond that are
            // not kept (their cells read as plain numbers).
            if (r.name() == QLatin1String("numFmt") && custom.size() < kMaxStyles)
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            else if (r.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && r.name() == QLatin1String("xf") && out.size() < size_t(kMaxStyles)) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                out.push_back(custom.contains(id) ? customKind(custom.value(id)) : builtInKind(id));
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(r, path);
    return out;
}

// "BC12" → column 54 (0-based); -1 without letters. Letters past the grid's
// last column (XFD) give kMaxSheetColumns, so "ZZZZZZZZZZ" cannot overflow.
qint64 columnOf(QStringView ref)
{
    qint64 column = 0;
    int letters = 0;
    for (const QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        column = std::min(column * 26 + (u - 'A' + 1), kMaxSheetColumns + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// A row number attribute: 0 when missing or no whole number, one past the
// grid's last row when its digits are beyond it.
qint64 rowNumberOf(QStringView text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n > 0 ? std::min(n, kMaxSheetRows + 1) : 0;
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return digits ? kMaxSheetRows + 1 : 0;
}

struct Workbook {
    QString sheetPart;                     // the first sheet
    QList<QPair<QString, QString>> sheets; // every sheet: name and part, in workbook order
    QString stringsPart;
    QString stylesPart;
    bool epoch1904 = false;
};

Workbook locate(Package& zip, const QString& path)
{
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship& rel : relationships(zip, QString(), path))
        if (rel.type == QLatin1String("officeDocument"))
            workbookPart = rel.target;
    if (!zip.has(workbookPart))
        RaiseNotASpreadsheet(path);

    Workbook wb;
    const QHash<QString, Relationship> rels = relationships(zip, workbookPart, path);
    QXmlStreamReader r(zip.read(workbookPart));
    QString firstSheetId;
    QList<QPair<QString, QString>> sheetIds; // name and relationship id
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("workbookPr")) {
            const auto v = a.value(QLatin1String("date1904"));
            wb.epoch1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (r.name() == QLatin1String("sheet")) {
            QString id;
            for (const auto& attr : a)
                if (attr.name() == QLatin1String("id") && !attr.namespaceUri().isEmpty())
                    id = attr.value().toString();
            if (firstSheetId.isEmpty())
                firstSheetId = id;
            sheetIds.append({a.value(QLatin1String("name")).toString(), id});
        }
    }
    checkXml(r, path);
    for (const Relationship& rel : rels) {
        if (rel.type == QLatin1String("sharedStrings"))
            wb.stringsPart = rel.target;
        else if (rel.type == QLatin1String("styles"))
            wb.stylesPart = rel.target;
    }
    wb.sheetPart = rels.value(firstSheetId).target;
    if (wb.sheetPart.isEmpty())
        RaiseNotASpreadsheet(path);
    for (const auto& [name, id] : sheetIds)
        if (!rels.value(id).target.isEmpty() && zip.has(rels.value(id).target))
            wb.sheets.append({name, rels.value(id).target});
    return wb;
}

} // namespace

namespace {

Sheet readPart(Package& zip, const QString& part, const Workbook& wb, const std::vector<QString>& strings,
               const std::vector<NumberKind>& styles, const QString& path)
{
    SheetBuilder sheet;
    QXmlStreamReader r(zip.read(part));
    qint64 row = -1, column = -1;
    QString type, value, inlineText;
    NumberKind kind = NumberKind::Number;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == QLatin1String("row")) {
                const qint64 n = rowNumberOf(a.value(QLatin1String("r")));
                row = n > 0 ? n - 1 : row + 1;
                column = -1;
            } else if (r.name() == QLatin1String("c")) {
                const qint64 c = columnOf(a.value(QLatin1String("r")));
                column = c >= 0 ? c : column + 1;
                type = a.value(QLatin1String("t")).toString();
                const qsizetype style = a.value(QLatin1String("s")).toInt();
                kind = style >= 0 && style < qsizetype(styles.size()) ? styles[size_t(style)] : NumberKind::Number;
                value.clear();
                inlineText.clear();
            } else if (r.name() == QLatin1String("v")) {
                value = r.readElementText();
            } else if (r.name() == QLatin1String("is")) {
                inlineText = stringItem(r);
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            QString text;
            if (type == QLatin1String("s")) {
                const qsizetype i = value.toInt();
                text = i >= 0 && i < qsizetype(strings.size()) ? strings[size_t(i)] : QString();
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                text = unescape(value);
            } else if (type == QLatin1String("b")) {
                text = value.isEmpty()                      ? QString()
                    : value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                            : QStringLiteral("FALSE");
            } else if (type == QLatin1String("d")) {
                // ISO 8601 text, written by strict files.
                const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
                text = !dt.isValid()           ? value
                    : dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                               : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            } else if (!value.isEmpty()) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                text = ok ? SerialText(number, kind, wb.epoch1904) : value;
            }
            sheet.set(row, column, text);
        }
    }
    checkXml(r, path);
    return sheet.take();
}

// Every sheet of the package, or the first alone.
QList<NamedSheet> readSheets(const QString& path, bool firstOnly)
{
    Package zip(path);
    const Workbook wb = locate(zip, path);
    const std::vector<QString> strings
        = wb.stringsPart.isEmpty() || !zip.has(wb.stringsPart) ? std::vector<QString>() : sharedStrings(zip.read(wb.stringsPart), path);
    const std::vector<NumberKind> styles
        = wb.stylesPart.isEmpty() || !zip.has(wb.stylesPart) ? std::vector<NumberKind>() : styleKinds(zip.read(wb.stylesPart), path);
    QList<NamedSheet> out;
    if (firstOnly) {
        out.append({QString(), readPart(zip, wb.sheetPart, wb, strings, styles, path)});
        return out;
    }
    for (const auto& [name, part] : wb.sheets)
        out.append({name, readPart(zip, part, wb, strings, styles, path)});
    return out;
}

} // namespace

Sheet ReadXlsx(const QString& path) { return readSheets(path, true).front().sheet; }

QList<NamedSheet> ReadXlsxSheets(const QString& path) { return readSheets(path, false); }

} // namespace cs::sheet
