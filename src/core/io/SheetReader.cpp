/*
 * Picks a reader by the file's first bytes, not its extension, after checking that the path is a
 * readable file within kMaxSheetBytes, and passes what it returns through trim. openFile reads the
 * whole file only for delimited text; the .xlsx and .xls readers open the path again themselves
 * and gather cells through SheetBuilder::set, with NumberText and SerialText turning numbers into
 * text. ReadFirstSheet refuses a sheet left with no rows, while ReadSheets returns empty sheets.
 */
#include "core/io/SheetReader.h"

#include "core/base/Errors.h"
#include "core/io/SheetFormats.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace cs {
namespace sheet {

void SheetBuilder::set(qint64 row, qint64 column, const QString& text)
{
    // The grid checks come before the empty-text return, so a blank cell beyond the grid still
    // raises; negative places are dropped silently.
    if (row < 0 || column < 0)
        return;
    if (row >= kMaxSheetRows)
        RaiseError(QStringLiteral("电子表格超出行数上限（最多 %1 行）").arg(kMaxSheetRows));
    if (column >= kMaxSheetColumns)
        RaiseError(QStringLiteral("电子表格第 %1 行超出列数上限（最多 %2 列，A 至 XFD）").arg(row + 1).arg(kMaxSheetColumns));
    if (text.isEmpty())
        return;
    QList<QStringList>& rows = sheet_.rows;
    // Each new row counts one, plus each new cell of this row: on an empty sheet set(2, 3, "x")
    // adds three rows and four cells, grow 7, though rows 0 and 1 stay empty lists.
    const qint64 grow = (row >= rows.size() ? row + 1 - rows.size() : 0)
        + std::max<qint64>(0, column + 1 - (row < rows.size() ? rows[row].size() : 0));
    // Checked before any resize, so a refused cell allocates nothing.
    if (cells_ + grow > kMaxSheetCells)
        RaiseError(QStringLiteral("电子表格超出单元格数上限（最多 %1 个单元格，有内容的单元格之前的空白格也计在内）").arg(kMaxSheetCells));
    cells_ += grow;
    if (rows.size() <= row)
        rows.resize(row + 1);
    QStringList& cells = rows[row];
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = text;
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    // A spreadsheet keeps 15 significant digits: 0.1 + 0.2 shows, and is
    // imported, as 0.3.
    const double shown = QString::number(value, 'g', 15).toDouble();
    // 0.30000000000000004 becomes 0.3 at 15 digits, whose shortest text is "0.3".
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

QString SerialText(double serial, NumberKind kind, bool epoch1904)
{
    // 2958465 is 9999-12-31, the last day a spreadsheet can hold.
    if (kind == NumberKind::Number || !std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return NumberText(serial);
    long long days = static_cast<long long>(std::floor(serial));
    // The fraction is the time of day rounded to the second; 1.9999999 rounds to 86400 seconds and
    // so rolls over to day 2 at 00:00:00.
    long long seconds = std::llround((serial - double(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (kind == NumberKind::Time)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // The 1900 calendar counts a 29 February 1900 that never was: serials
    // before it start one day later.
    QDate epoch = epoch1904 ? QDate(1904, 1, 1) : (days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const QDate date = epoch.addDays(days);
    // A DateTime at exact midnight shows the date alone.
    if (kind == NumberKind::DateTime && seconds != 0)
        return date.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss"));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void RaiseNotASpreadsheet(const QString& path) { RaiseError(QStringLiteral("不是有效的电子表格文件：") + QFileInfo(path).fileName()); }

void RaiseTooLarge(const QString& path)
{
    RaiseError(QStringLiteral("电子表格超出大小上限（内容最多 %1 MB，压缩的文件按解压后计），不能读取：%2")
                   .arg(kMaxSheetBytes >> 20)
                   .arg(QFileInfo(path).fileName()));
}

} // namespace sheet

namespace {

enum class Format { Xlsx, Xls, Text };

Format detect(const QByteArray& head)
{
    if (head.startsWith("PK\x03\x04"))
        return Format::Xlsx;
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return Format::Xls;
    return Format::Text;
}

// Delimited text has no NUL bytes (unless it is UTF-16) and does not start
// with markup: HTML or XML saved under a spreadsheet's name is not read.
bool looksLikeText(const QByteArray& bytes)
{
    // A UTF-16 byte order mark is accepted before the NUL test, since UTF-16 text is full of NUL
    // bytes.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return true;
    const QByteArray head = bytes.left(4096);
    if (head.contains('\0'))
        return false;
    int i = head.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (i < head.size() && QChar::isSpace(uchar(head[i])))
        ++i;
    // A head of only whitespace counts as text.
    return i >= head.size() || head[i] != '<';
}

void trim(Sheet& sheet)
{
    for (QStringList& cells : sheet.rows) {
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
    }
    while (!sheet.rows.isEmpty() && sheet.rows.last().isEmpty())
        sheet.rows.removeLast();
}

} // namespace

namespace {

// The file's format; for delimited text also its bytes.
Format openFile(const QString& path, QByteArray* text)
{
    const QFileInfo info(path);
    if (info.isDir())
        RaiseError(QStringLiteral("%1 是文件夹，应为表格文件(.xlsx、.xls 或 .csv)").arg(path));
    if (!info.exists() || !info.isFile())
        RaiseError(QStringLiteral("文件不存在：") + path);
    // Checked before anything is read, so an oversized file is never loaded.
    if (info.size() > kMaxSheetBytes)
        sheet::RaiseTooLarge(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseError(QStringLiteral("无法读取文件：") + path + QStringLiteral("（") + file.errorString() + QStringLiteral("）"));
    // peek leaves the bytes unread, so readAll below still gets the whole file.
    const Format format = detect(file.peek(8));
    if (format == Format::Text) {
        *text = file.readAll();
        if (file.error() != QFileDevice::NoError)
            RaiseError(QStringLiteral("无法读取文件：") + path + QStringLiteral("（") + file.errorString() + QStringLiteral("）"));
        if (!looksLikeText(*text))
            sheet::RaiseNotASpreadsheet(path);
    }
    return format;
}

} // namespace

Sheet ReadFirstSheet(const QString& path)
{
    QByteArray text;
    Sheet sheet;
    switch (openFile(path, &text)) {
    case Format::Xlsx: sheet = sheet::ReadXlsx(path); break;
    case Format::Xls: sheet = sheet::ReadXls(path); break;
    case Format::Text: sheet = sheet::ReadDelimited(text); break;
    }
    trim(sheet);
    // Checked after trim, so a file with only blank cells is refused too.
    if (sheet.rows.isEmpty())
        RaiseError(QStringLiteral("电子表格中没有数据：") + QFileInfo(path).fileName());
    return sheet;
}

QList<NamedSheet> ReadSheets(const QString& path)
{
    QByteArray text;
    QList<NamedSheet> sheets;
    switch (openFile(path, &text)) {
    case Format::Xlsx: sheets = sheet::ReadXlsxSheets(path); break;
    case Format::Xls: sheets = sheet::ReadXlsSheets(path); break;
    case Format::Text: sheets.append({QFileInfo(path).completeBaseName(), sheet::ReadDelimited(text)}); break;
    }
    for (NamedSheet& s : sheets)
        trim(s.sheet);
    return sheets;
}

} // namespace cs
