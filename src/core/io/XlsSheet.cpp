// Legacy .xls (BIFF in an OLE compound file), read through libfreexl, which
// also turns date-formatted numbers into date texts and old code pages into
// UTF-8.
#include "core/base/Errors.h"
#include "core/io/SheetFormats.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace cs::sheet {
namespace {

// Owns the freexl handle for one read and closes it in the destructor, which is why copying is
// deleted.
class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK) {
            freexl_close(handle_); // releases what a failed open allocated
            handle_ = nullptr;
            RaiseNotASpreadsheet(path);
        }
    }
    ~Workbook()
    {
        if (handle_)
            freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    unsigned info(unsigned short what) const
    {
        // Preset to FREEXL_UNKNOWN so a failed query reads as unknown rather than leaving the
        // value unset.
        unsigned value = FREEXL_UNKNOWN;
        freexl_get_info(handle_, what, &value);
        return value;
    }
    const void* handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// Dates at midnight read as dates alone, as they do from .xlsx files.
QString dateText(const char* text)
{
    QString s = QString::fromUtf8(text);
    // Chopping 9 removes exactly " 00:00:00"; any other time of day is kept.
    if (s.endsWith(QLatin1String(" 00:00:00")))
        s.chop(9);
    return s;
}

} // namespace

namespace {

// The cells of the worksheet selected in the workbook.
Sheet readSelected(const Workbook& wb, const QString& path)
{
    SheetBuilder sheet;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(wb.handle(), &rows, &columns) != FREEXL_OK)
        RaiseNotASpreadsheet(path);
    // Every place within the reported dimensions goes through set, empty ones included, so
    // dimensions beyond the grid raise even when those cells are blank; any cell freexl cannot
    // read makes the file no spreadsheet.
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(wb.handle(), r, c, &cell) != FREEXL_OK)
                RaiseNotASpreadsheet(path);
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = NumberText(cell.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME: text = QString::fromUtf8(cell.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: text = dateText(cell.value.text_value); break;
            // Any other cell type leaves text empty, which only checks the place.
            default: break;
            }
            sheet.set(r, c, text);
        }
    }
    return sheet.take();
}

void refuseProtected(const Workbook& wb, const QString& path)
{
    if (wb.info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
        RaiseError(QStringLiteral("电子表格文件有密码保护，不能读取：") + QFileInfo(path).fileName());
}

} // namespace

Sheet ReadXls(const QString& path)
{
    Workbook wb(path);
    refuseProtected(wb, path);
    // A workbook with no sheets, or whose first sheet cannot be selected, gives an empty Sheet,
    // which ReadFirstSheet then refuses as holding no data.
    if (wb.info(FREEXL_BIFF_SHEET_COUNT) == 0 || freexl_select_active_worksheet(wb.handle(), 0) != FREEXL_OK)
        return {};
    return readSelected(wb, path);
}

QList<NamedSheet> ReadXlsSheets(const QString& path)
{
    Workbook wb(path);
    refuseProtected(wb, path);
    QList<NamedSheet> out;
    const unsigned count = wb.info(FREEXL_BIFF_SHEET_COUNT);
    // An unknown sheet count ends the loop at once, giving an empty list.
    for (unsigned i = 0; i < count && count != FREEXL_UNKNOWN; ++i) {
        const char* name = nullptr;
        // The sheet must be selected before readSelected, which reads whichever sheet is selected;
        // a name or selection failure aborts the whole list.
        if (freexl_get_worksheet_name(wb.handle(), (unsigned short)i, &name) != FREEXL_OK
            || freexl_select_active_worksheet(wb.handle(), (unsigned short)i) != FREEXL_OK)
            RaiseNotASpreadsheet(path);
        out.append({QString::fromUtf8(name), readSelected(wb, path)});
    }
    return out;
}

} // namespace cs::sheet
