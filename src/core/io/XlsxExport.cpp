/*
 * Writes one worksheet through libxlsxwriter: row 0 holds the frozen column titles, each column
 * gets its pixel width, hidden flag and mask format, and each record fills the row below the last.
 * The record count and the path are checked before the workbook is created. writeCell picks each
 * cell's type from its QVariant, Formats shares one format per mask, and the first write error
 * stops the loops; the workbook is still closed and the first error raised.
 */
#include "core/io/XlsxExport.h"

#include "core/base/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <xlsxwriter.h>

#include <map>

namespace cs {
namespace {

const char* const kFontName = "宋体";
constexpr double kFontSize = 9;
constexpr int kMaxRows = 1048576;     // Excel's sheet limit, title row included
constexpr int kMaxTextLength = 32767; // Excel's cell limit

// Bool is absent; writeCell writes it as a boolean before this test.
bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

// SQLite hands dates back as ISO text: "2024-01-05", optionally with a time.
QDateTime isoDateTime(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    // Only a date, optionally with hours and minutes, seconds and a fraction, passes; any other
    // text is no date here, even one QDateTime could parse.
    if (!iso.match(text).hasMatch())
        return {};
    QString t = text;
    // The space becomes 'T' for the ISO parser; if that parse still fails, the first 10 characters
    // are taken as a date at midnight.
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

// Formats live as long as the workbook; one per distinct number format.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}
    // Keyed by the exact mask text; the empty mask gives the plain format with the font alone.
    lxw_format* get(const QString& numFormat)
    {
        auto it = cache_.find(numFormat);
        if (it != cache_.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb_);
        format_set_font_name(f, kFontName);
        format_set_font_size(f, kFontSize);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        cache_.emplace(numFormat, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<QString, lxw_format*> cache_;
};

lxw_error writeDateTime(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QDateTime& dt, Formats& formats)
{
    if (dt.date().year() < 1900) // before Excel's calendar: keep it readable as text
        return worksheet_write_string(ws, r, c, dt.date().toString(Qt::ISODate).toUtf8().constData(), formats.get({}));
    const QTime t = dt.time();
    // Milliseconds become fractional seconds: 10:30:05.250 gives 5.25.
    lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    // Midnight gets the date-only format, so a QDate and a midnight QDateTime look alike.
    const bool hasTime = t != QTime(0, 0);
    return worksheet_write_datetime(ws, r, c, &x,
                                    formats.get(hasTime ? QStringLiteral("yyyy-mm-dd hh:mm:ss") : QStringLiteral("yyyy-mm-dd")));
}

lxw_error writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QVariant& v, const QString& mask, Formats& formats)
{
    // Null or invalid values leave the cell unwritten.
    if (v.isNull() || !v.isValid())
        return LXW_NO_ERROR;
    if (v.typeId() == QMetaType::Bool)
        return worksheet_write_boolean(ws, r, c, v.toBool(), formats.get({}));
    if (isNumberType(v))
        return worksheet_write_number(ws, r, c, v.toDouble(), formats.get(mask));
    if (v.typeId() == QMetaType::QDate)
        return writeDateTime(ws, r, c, QDateTime(v.toDate(), QTime(0, 0)), formats);
    if (v.typeId() == QMetaType::QDateTime)
        return writeDateTime(ws, r, c, v.toDateTime(), formats);
    const QString text = v.toString();
    if (!mask.isEmpty()) {
        // A masked column is numeric; some drivers deliver decimals as text.
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (ok)
            return worksheet_write_number(ws, r, c, d, formats.get(mask));
    }
    // Unmasked text, and masked text that is no number, is tried as ISO date text before it
    // becomes a string of at most kMaxTextLength characters.
    const QDateTime dt = isoDateTime(text);
    if (dt.isValid())
        return writeDateTime(ws, r, c, dt, formats);
    return worksheet_write_string(ws, r, c, text.left(kMaxTextLength).toUtf8().constData(), formats.get({}));
}

// Why a workbook cannot be written to `path`, in words a clerk can act on,
// found before the library tries (it prints its own English lines on
// standard error); "" when nothing stands in the way.
QString obstacleTo(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 是文件夹，请给出文件名").arg(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("文件夹 %1 不存在").arg(info.absolutePath());
    // An existing file must itself be writable; a new one needs a writable folder.
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("不能写入文件 %1：没有写入权限").arg(path);
    return {};
}

// What went wrong while writing, when nothing was in the way beforehand.
QString writeFailure(lxw_error err, const QString& path)
{
    switch (err) {
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("不能创建文件 %1：文件可能正被其他程序打开").arg(path);
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("不能写入文件 %1：临时文件夹不能写入").arg(path);
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("不能写入文件 %1：内存不足").arg(path);
    default: return QStringLiteral("不能写入文件 %1：写入时出错(代码 %2)，磁盘可能已满").arg(path).arg(int(err));
    }
}

} // namespace

void WriteXlsx(const QString& path, const QVector<ExportColumn>& columns, const DataSet& data)
{
    // The title row takes one of Excel's rows, so kMaxRows records would need one row too many;
    // the message names kMaxRows - 1.
    if (data.recordCount() >= kMaxRows)
        RaiseError(QStringLiteral("记录太多，Excel 一张表最多 %1 行").arg(kMaxRows - 1));

    if (const QString obstacle = obstacleTo(path); !obstacle.isEmpty())
        RaiseError(obstacle);
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        RaiseError(writeFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    Formats formats(wb);

    lxw_error err = LXW_NO_ERROR;
    // Each column's field index is looked up once; a negative one skips the column in every row,
    // leaving it empty under its title.
    QVector<int> fieldOf(columns.size());
    for (int c = 0; c < columns.size() && !err; ++c) {
        const ExportColumn& col = columns[c];
        fieldOf[c] = data.fieldIndex(col.field);
        // Zero-initialised, so only hidden is set; the mask format passed with the width becomes
        // the column's default style.
        lxw_row_col_options options{};
        options.hidden = col.visible ? 0 : 1;
        // Pixels become Excel character widths (default font's digit width).
        err = worksheet_set_column_pixels_opt(ws, lxw_col_t(c), lxw_col_t(c), uint32_t(qMax(col.width, 0)), formats.get(col.format),
                                              &options);
        if (!err)
            err = worksheet_write_string(ws, 0, lxw_col_t(c), col.title.toUtf8().constData(), formats.get({}));
    }
    // With no columns there is no title row to freeze.
    if (!columns.isEmpty())
        worksheet_freeze_panes(ws, 1, 0);

    // Records start at row 1, under the titles.
    for (int r = 0; r < data.recordCount() && !err; ++r)
        for (int c = 0; c < columns.size() && !err; ++c)
            if (fieldOf[c] >= 0)
                err = writeCell(ws, lxw_row_t(r + 1), lxw_col_t(c), data.value(r, fieldOf[c]), columns[c].format, formats);

    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closeErr = workbook_close(wb);
    // The write error, if any, is kept over the close error as it came first.
    if (!err)
        err = closeErr;
    if (err)
        RaiseError(writeFailure(err, path));
}

} // namespace cs
