#pragma once
// A print template: the page, and bands of items placed in millimetres, as
// read from the template text (the format is described in docs/templates.md).
//
//   page 241x140            paper: A4, A5, B5 or width x height in mm
//   margins 8 6 8 6         left top right bottom, mm
//   font 10                 default size in points (and optionally a face)
//   title 22                a band and its height in mm
//     text 0 0 225 10 size=16 bold center | {公司名称}
//   detail 7 明细           the band printed once per row of the table 明细
//     text 0 0 30 7 border | {明细.wp_no}
//     line 0 7 225 7
//
// Texts hold placeholders: {变量}, {表.字段}, either with a format after a
// colon ({明细.sub_wpje:0.00}, {登记日期:yyyy年M月d日}), and {页码}, {总页数}.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

namespace cs {

// A run of a text item: literal text, or a placeholder to be filled.
struct TextPart {
    bool placeholder = false;
    QString text;   // literal text
    QString table;  // placeholder of a table's field; empty for a variable
    QString name;   // variable or field name
    QString format; // number mask or date format; empty: the value's own text
};

struct TemplateItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    QRectF rect; // mm, relative to the band; a line runs from topLeft to bottomRight
    QVector<TextPart> parts;
    qreal fontSize = 0; // points; 0: the template's default
    bool bold = false;
    bool border = false; // a frame around a text
    bool wrap = false;   // a long text breaks into lines inside its rectangle
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qreal penWidth = 0.2; // mm, for lines, boxes and borders
};

// Where a band prints: pageheader at the top of every page, title once on the
// first page below it, header above the detail rows of each page, detail once
// per row of its table, summary once after the last row, pagefooter at the
// bottom of every page.
enum class BandKind { PageHeader, Title, Header, Detail, Summary, PageFooter };

struct TemplateBand {
    BandKind kind = BandKind::Title;
    qreal height = 0; // mm
    QString table;    // detail: the table it walks
    QVector<TemplateItem> items;
};

struct ReportTemplate {
    QString name;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm
    qreal fontSize = 10;
    QString fontFamily; // empty: the Chinese print face
    QVector<TemplateBand> bands;

    const TemplateBand* band(BandKind kind) const;
    QPageLayout pageLayout() const;
    // The printable area in mm (page less margins).
    QSizeF bodySize() const;
};

// Reads a template. A text that cannot be read raises
// "错误:打印模板 <name> 第 N 行：<reason>" (or without a line for the whole page).
ReportTemplate ParseTemplate(const QString& text, const QString& name);

} // namespace cs
