// Delimited text: comma-separated values as spreadsheets and other programs
// save them, or the tab-separated "text" a spreadsheet writes.
#include "core/io/SheetFormats.h"

#include <QStringDecoder>

namespace cs::sheet {
namespace {

// UTF-8 (BOM or not) and UTF-16 with a BOM decode as such; bytes that are not
// valid UTF-8 come from a Chinese system's default code page, GB18030 (a
// superset of GBK and GB2312).
QString decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    return gb.decode(bytes);
}

// Tab when the first line has more tabs than commas outside quotes.
QChar delimiterOf(const QString& text)
{
    int tabs = 0, commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
    }
    return tabs > commas ? QLatin1Char('\t') : QLatin1Char(',');
}

} // namespace

Sheet ReadDelimited(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    const QChar delimiter = delimiterOf(text);
    SheetBuilder sheet;
    qint64 row = 0, column = 0;
    QString cell;
    bool quoted = false;  // inside a quoted field
    bool pending = false; // the current row has content still to finish
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c; // delimiters and line breaks belong to the field
            }
            continue;
        }
        if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
            pending = true;
        } else if (c == delimiter) {
            sheet.set(row, column++, cell);
            cell.clear();
            pending = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            sheet.set(row, column, cell);
            cell.clear();
            ++row;
            column = 0;
            pending = false;
        } else {
            cell += c;
            pending = true;
        }
    }
    if (pending)
        sheet.set(row, column, cell);
    return sheet.take();
}

} // namespace cs::sheet
