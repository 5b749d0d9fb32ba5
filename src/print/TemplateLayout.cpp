/*
 * Fills a template with data and lays it out on pages of placed items. paginate stacks the bands
 * from the top of the printable area in millimetres, starts a page when the next detail row (with
 * its header when due) or the summary would cross into the page footer, and then adds the footer
 * to every page. RenderTemplate counts the detail table's rows, paginates, and turns each
 * placement's items into PlacedItems shifted down by the band's top. Filler fills text
 * placeholders only after all pages exist, because {页码} and {总页数} need the final page count. Names
 * the data lacks print empty and are gathered once each in the report's missing list.
 */
#include "print/TemplateLayout.h"

#include "core/base/CellText.h"

#include <QDate>
#include <QDateTime>

namespace cs {
namespace {

// Built-in variables; they are matched only when a placeholder names no table.
const QString kPageNumber = QStringLiteral("页码");
const QString kPageCount = QStringLiteral("总页数");

// A band placed on a page: its top in mm and, for a detail band, its row.
struct Placement {
    const TemplateBand* band = nullptr;
    qreal top = 0;
    // -1 for every band that is not a detail row; Filler uses it to pick the row a field reads.
    int row = -1;
};

// Returns one list of placements per page; there is at least one page, since newPage runs before
// anything is placed. Example with a body 128 mm high, footer 10, title 22, header 8, detail 7:
// limit is 118, the title ends at 22, the header at 30, and rows fit while 30 + 7k + 7 <= 118, so
// 12 rows go on page one (y = 114) and row 13 starts page two under a repeated header.
QVector<QVector<Placement>> paginate(const ReportTemplate& tpl, int rowCount)
{
    const TemplateBand* pageHeader = tpl.band(BandKind::PageHeader);
    const TemplateBand* title = tpl.band(BandKind::Title);
    const TemplateBand* header = tpl.band(BandKind::Header);
    const TemplateBand* detail = tpl.band(BandKind::Detail);
    const TemplateBand* summary = tpl.band(BandKind::Summary);
    const TemplateBand* pageFooter = tpl.band(BandKind::PageFooter);
    // A hair of tolerance, so bands that fill the page exactly still fit.
    const qreal limit = tpl.bodySize().height() - (pageFooter ? pageFooter->height : 0) + 1e-6;

    QVector<QVector<Placement>> pages;
    qreal y = 0;
    // Appends the band to the current page at y and advances y; a null band is skipped, so a
    // template may leave out any band kind.
    auto place = [&](const TemplateBand* band, int row = -1) {
        if (!band)
            return;
        pages.last() << Placement{band, y, row};
        y += band->height;
    };
    // Each new page starts at y 0 and repeats the page header.
    auto newPage = [&] {
        pages.append(QVector<Placement>());
        y = 0;
        place(pageHeader);
    };

    newPage();
    place(title);
    if (detail && rowCount > 0) {
        // The header goes above the first detail row and again above the first row of each new
        // page.
        bool headerDue = true;
        for (int r = 0; r < rowCount; ++r) {
            // The header's height counts only when it will print with this row, so a header is
            // never left alone at the foot of a page.
            const qreal need = detail->height + (headerDue && header ? header->height : 0);
            if (y + need > limit) {
                newPage();
                headerDue = true;
            }
            if (headerDue)
                place(header);
            headerDue = false;
            place(detail, r);
        }
    } else {
        // Without a detail band or without rows the header still prints once, below the title.
        place(header);
    }
    // The summary moves to a page of its own when it would cross into the footer.
    if (summary && y + summary->height > limit)
        newPage();
    place(summary);

    if (pageFooter) {
        // The footer's top is fixed so its bottom meets the body's bottom, wherever the content
        // ended.
        const qreal footerTop = tpl.bodySize().height() - pageFooter->height;
        for (QVector<Placement>& page : pages)
            page << Placement{pageFooter, footerTop, -1};
    }
    return pages;
}

// Values by name without regard to case, as SQL column names read.
bool lookUp(const QVariantMap& map, const QString& name, QVariant* value)
{
    // An exact key wins; otherwise the first key in the map's key order that matches ignoring case
    // is used. With no match value is left untouched and false returned.
    const auto exact = map.constFind(name);
    if (exact != map.constEnd()) {
        *value = exact.value();
        return true;
    }
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            *value = it.value();
            return true;
        }
    return false;
}

// Fills text items; out_ is only written to record missing names.
class Filler {
public:
    Filler(const PrintData& data, RenderedReport& out) : data_(data), out_(out) {}

    // Joins literal runs and filled placeholders in order; page is 1-based and pages is the total
    // count.
    QString text(const TemplateItem& item, const Placement& at, int page, int pages)
    {
        QString s;
        for (const TextPart& p : item.parts) {
            if (!p.placeholder) {
                s += p.text;
                continue;
            }
            if (p.table.isEmpty() && p.name == kPageNumber)
                s += QString::number(page);
            else if (p.table.isEmpty() && p.name == kPageCount)
                s += QString::number(pages);
            else
                s += PrintedText(value(p, at), p.format);
        }
        return s;
    }

private:
    // Returns an invalid QVariant when the name cannot be found, which prints as CellText makes of
    // it.
    QVariant value(const TextPart& p, const Placement& at)
    {
        QVariant v;
        if (p.table.isEmpty()) {
            if (!lookUp(data_.variables, p.name, &v))
                missing(QStringLiteral("{%1}").arg(p.name));
            return v;
        }
        const auto table = data_.tables.constFind(p.table);
        if (table == data_.tables.constEnd()) {
            missing(QStringLiteral("{%1.%2}").arg(p.table, p.name));
            return v;
        }
        // The band's own row in a detail band of this table, else the table's first row.
        const bool own = at.row >= 0 && at.band->table == p.table;
        const int row = own ? at.row : 0;
        // A table with fewer rows than the wanted one (an empty table, say) leaves the value
        // invalid without recording anything missing.
        if (row < table->size() && !lookUp(table->at(row), p.name, &v))
            missing(QStringLiteral("{%1.%2}").arg(p.table, p.name));
        return v;
    }

    void missing(const QString& name)
    {
        // Each name is recorded once, in the order first met.
        if (!out_.missing.contains(name))
            out_.missing << name;
    }

    const PrintData& data_;
    RenderedReport& out_;
};

} // namespace

// Only a non-empty format sends dates and date-times through Qt's date format, e.g.
// {登记日期:yyyy年M月d日}; everything else goes to CellText.
QString PrintedText(const QVariant& value, const QString& format)
{
    if (!format.isEmpty()) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(format);
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(format);
    }
    return CellText(value, format);
}

RenderedReport RenderTemplate(const ReportTemplate& tpl, const PrintData& data)
{
    RenderedReport out;
    out.title = tpl.name;
    out.pageLayout = tpl.pageLayout();
    out.fontFamily = tpl.fontFamily;

    const TemplateBand* detail = tpl.band(BandKind::Detail);
    // A detail table absent from the data counts as zero rows and is reported under its table
    // name.
    const int rows = detail ? int(data.tables.value(detail->table).size()) : 0;
    if (detail && !data.tables.contains(detail->table))
        out.missing << QStringLiteral("{%1}").arg(detail->table);

    const QVector<QVector<Placement>> pages = paginate(tpl, rows);
    // Filling waits for pagination, since the page count is part of the text.
    Filler filler(data, out);
    for (int p = 0; p < pages.size(); ++p) {
        QVector<PlacedItem> items;
        for (const Placement& at : pages[p]) {
            for (const TemplateItem& item : at.band->items) {
                PlacedItem placed;
                placed.kind = item.kind;
                // Band-relative item rectangles become relative to the printable area.
                placed.rect = item.rect.translated(0, at.top);
                // A font size of 0 takes the template's default.
                placed.fontSize = item.fontSize > 0 ? item.fontSize : tpl.fontSize;
                placed.bold = item.bold;
                placed.border = item.border;
                placed.wrap = item.wrap;
                placed.alignment = item.alignment;
                placed.penWidth = item.penWidth;
                if (item.kind == TemplateItem::Kind::Text)
                    placed.text = filler.text(item, at, p + 1, int(pages.size()));
                items << placed;
            }
        }
        out.pages << items;
    }
    return out;
}

} // namespace cs
