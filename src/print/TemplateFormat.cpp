/*
 * Parses the line-based template text into a ReportTemplate. Each line that is not blank and not a
 * '#' comment starts with a keyword: page, margins and font set page-wide settings; a band word
 * opens a band; text, line and box add items to the most recently opened band. A text item's
 * content after '|' is split into literal runs and placeholders. After the last line, checkFits
 * verifies that the band heights fit the printable height. Every error is raised through
 * RaiseError, and errors found while reading lines carry their 1-based line number.
 */
#include "print/TemplateFormat.h"

#include "core/base/Errors.h"

#include <QRegularExpression>

namespace cs {
namespace {

// Keywords are lowercased before lookup, so these words must stay lowercase.
const struct {
    const char* word;
    BandKind kind;
} kBandWords[] = {
    {"pageheader", BandKind::PageHeader}, {"title", BandKind::Title},     {"header", BandKind::Header},
    {"detail", BandKind::Detail},         {"summary", BandKind::Summary}, {"pagefooter", BandKind::PageFooter},
};

// Paper words are compared case-insensitively; any other size must be written as width x height in
// millimetres.
const struct {
    const char* word;
    QPageSize::PageSizeId id;
} kPaperWords[] = {{"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter}};

// Reads one template; every refusal names the line it stopped at.
class Parser {
public:
    explicit Parser(const QString& name) : name_(name) {}

    ReportTemplate read(const QString& text)
    {
        out_.name = name_;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            // line_ is set only while lines are read and is reset to 0 afterwards, so checkFits
            // errors carry no line number.
            line_ = i + 1;
            readLine(lines[i]);
        }
        line_ = 0;
        checkFits();
        return out_;
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        if (line_ > 0)
            RaiseError(QStringLiteral("打印模板 %1 第 %2 行：%3").arg(name_).arg(line_).arg(reason));
        RaiseError(QStringLiteral("打印模板 %1：%2").arg(name_, reason));
    }

    // Rejects non-numbers and negatives; with positive set, zero is rejected too, so a margin may
    // be 0 but a font size may not.
    qreal number(const QString& word, bool positive = false) const
    {
        bool ok = false;
        const qreal v = word.toDouble(&ok);
        if (!ok || v < 0 || (positive && v == 0))
            fail(QStringLiteral("数字不正确“%1”").arg(word));
        return v;
    }

    void readLine(QString raw)
    {
        // Text is split only on '\n', so the '\r' of CRLF files is removed here; otherwise it
        // would end up in a text item's content.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        // A text item's content follows the first '|' and is taken as written.
        QString content;
        bool hasContent = false;
        const int bar = text.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            // The content is cut from the untrimmed line, so trailing spaces survive, and only one
            // space after the bar is dropped. Example: "text 0 0 50 5 |  Hi " gives " Hi ".
            content = raw.mid(raw.indexOf(QLatin1Char('|')) + 1);
            if (content.startsWith(QLatin1Char(' ')))
                content.remove(0, 1);
            text = text.left(bar).trimmed();
            hasContent = true;
        }
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        QStringList words = text.split(spaces, Qt::SkipEmptyParts);
        // This happens only when the line begins with '|'.
        if (words.isEmpty())
            fail(QStringLiteral("“|”前缺少项目"));
        // Keywords are case-insensitive: "TEXT" reads the same as "text".
        const QString keyword = words.takeFirst().toLower();

        if (keyword == QLatin1String("text")) {
            if (!hasContent)
                fail(QStringLiteral("文字项缺少“|”及其内容"));
            readItem(TemplateItem::Kind::Text, words, content);
            return;
        }
        // A '|' on any other kind of line is refused rather than silently dropped.
        if (hasContent)
            fail(QStringLiteral("只有 text 项可以带“|”内容"));
        if (keyword == QLatin1String("line")) {
            readItem(TemplateItem::Kind::Line, words, {});
        } else if (keyword == QLatin1String("box")) {
            readItem(TemplateItem::Kind::Box, words, {});
        } else if (keyword == QLatin1String("page")) {
            readPage(words);
        } else if (keyword == QLatin1String("margins")) {
            if (words.size() != 4)
                fail(QStringLiteral("margins 需要四个数：左 上 右 下（毫米）"));
            out_.margins = QMarginsF(number(words[0]), number(words[1]), number(words[2]), number(words[3]));
        } else if (keyword == QLatin1String("font")) {
            if (words.isEmpty())
                fail(QStringLiteral("font 需要字号"));
            out_.fontSize = number(words.takeFirst(), true);
            // The rest of the line, joined with single spaces, becomes the family, so multi-word
            // faces work; with only a size given the family is empty.
            out_.fontFamily = words.join(QLatin1Char(' '));
        } else {
            // Any other keyword must be a band word, or readBand raises an error.
            readBand(keyword, words);
        }
    }

    void readPage(const QStringList& words)
    {
        if (words.isEmpty() || words.size() > 2)
            fail(QStringLiteral("page 需要纸张（A4、A5、B5 或 宽x高 毫米）及方向"));
        const QString paper = words[0];
        bool known = false;
        for (const auto& p : kPaperWords)
            if (paper.compare(QLatin1String(p.word), Qt::CaseInsensitive) == 0) {
                out_.pageSize = QPageSize(p.id);
                known = true;
            }
        if (!known) {
            // Example: "210X297" is lowercased and split into 210 and 297. ExactMatch keeps these
            // exact millimetres, and the size is named "210×297mm".
            const QStringList wh = paper.toLower().split(QLatin1Char('x'));
            if (wh.size() != 2)
                fail(QStringLiteral("纸张“%1”无法识别").arg(paper));
            const QSizeF size(number(wh[0], true), number(wh[1], true));
            out_.pageSize = QPageSize(size, QPageSize::Millimeter, QStringLiteral("%1×%2mm").arg(size.width()).arg(size.height()),
                                      QPageSize::ExactMatch);
        }
        // Without an orientation word, the orientation is left as it was.
        if (words.size() == 2) {
            const QString o = words[1].toLower();
            if (o == QLatin1String("portrait"))
                out_.orientation = QPageLayout::Portrait;
            else if (o == QLatin1String("landscape"))
                out_.orientation = QPageLayout::Landscape;
            else
                fail(QStringLiteral("方向“%1”无法识别（portrait 或 landscape）").arg(words[1]));
        }
    }

    void readBand(const QString& keyword, const QStringList& words)
    {
        for (const auto& b : kBandWords) {
            if (keyword != QLatin1String(b.word))
                continue;
            // Each band kind may appear only once per template.
            if (out_.band(b.kind))
                fail(QStringLiteral("区 %1 重复").arg(keyword));
            TemplateBand band;
            band.kind = b.kind;
            if (words.isEmpty())
                fail(QStringLiteral("区 %1 需要高度（毫米）").arg(keyword));
            band.height = number(words[0], true);
            // A detail band also needs the name of its data table, e.g. "detail 8 items".
            if (b.kind == BandKind::Detail) {
                if (words.size() != 2)
                    fail(QStringLiteral("detail 需要高度和数据表名"));
                band.table = words[1];
            } else if (words.size() != 1) {
                fail(QStringLiteral("区 %1 只需要高度").arg(keyword));
            }
            // Bands are kept in file order, and items attach to the last one read.
            out_.bands << band;
            return;
        }
        fail(QStringLiteral("无法识别的内容“%1”").arg(keyword));
    }

    void readItem(TemplateItem::Kind kind, QStringList words, const QString& content)
    {
        if (out_.bands.isEmpty())
            fail(QStringLiteral("项目必须写在某个区（title、header、detail 等）之下"));
        if (words.size() < 4)
            fail(QStringLiteral("项目需要四个数：%1")
                     .arg(kind == TemplateItem::Kind::Line ? QStringLiteral("x1 y1 x2 y2") : QStringLiteral("x y 宽 高")));
        TemplateItem item;
        item.kind = kind;
        const qreal a = number(words[0]), b = number(words[1]), c = number(words[2]), d = number(words[3]);
        item.rect = kind == TemplateItem::Kind::Line ? QRectF(QPointF(a, b), QPointF(c, d)) : QRectF(a, b, c, d);
        // Options follow the four numbers in any order; a later option overrides an earlier one of
        // the same kind.
        for (int i = 4; i < words.size(); ++i)
            readOption(item, words[i]);
        if (kind == TemplateItem::Kind::Text)
            item.parts = readParts(content);
        out_.bands.last().items << item;
    }

    void readOption(TemplateItem& item, const QString& word) const
    {
        const QString w = word.toLower();
        const Qt::Alignment horizontal = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight;
        const Qt::Alignment vertical = Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom;
        // Only the option's own alignment group is cleared, so "center middle" combines the two,
        // while "left right" ends up right.
        auto setAlign = [&](Qt::Alignment a, Qt::Alignment group) { item.alignment = (item.alignment & ~group) | a; };
        // Options are matched lowercased: size= sets the font size and width= the pen width, and
        // both must be positive.
        if (w.startsWith(QLatin1String("size=")))
            item.fontSize = number(w.mid(5), true);
        else if (w.startsWith(QLatin1String("width=")))
            item.penWidth = number(w.mid(6), true);
        else if (w == QLatin1String("bold"))
            item.bold = true;
        else if (w == QLatin1String("border"))
            item.border = true;
        else if (w == QLatin1String("wrap"))
            item.wrap = true;
        else if (w == QLatin1String("left"))
            setAlign(Qt::AlignLeft, horizontal);
        else if (w == QLatin1String("center"))
            setAlign(Qt::AlignHCenter, horizontal);
        else if (w == QLatin1String("right"))
            setAlign(Qt::AlignRight, horizontal);
        else if (w == QLatin1String("top"))
            setAlign(Qt::AlignTop, vertical);
        else if (w == QLatin1String("middle"))
            setAlign(Qt::AlignVCenter, vertical);
        else if (w == QLatin1String("bottom"))
            setAlign(Qt::AlignBottom, vertical);
        else
            fail(QStringLiteral("未知选项“%1”").arg(word));
    }

    // Literal runs and {placeholders}; "{{" and "}}" stand for the braces themselves.
    QVector<TextPart> readParts(const QString& content) const
    {
        // Example: "No. {bill.no:000} {{x}}" gives the literal "No. ", a placeholder with table
        // bill, name no and format 000, then the literal " {x}".
        QVector<TextPart> parts;
        QString literal;
        auto flush = [&] {
            if (!literal.isEmpty())
                parts << TextPart{false, literal, {}, {}, {}};
            literal.clear();
        };
        for (int i = 0; i < content.size(); ++i) {
            const QChar ch = content[i];
            // Doubled braces are checked first, so "}}" never reaches the stray-brace error.
            if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && i + 1 < content.size() && content[i + 1] == ch) {
                literal += ch;
                ++i;
                continue;
            }
            if (ch == QLatin1Char('}'))
                fail(QStringLiteral("多余的“}”（文字中的括号写作“}}”）"));
            if (ch != QLatin1Char('{')) {
                literal += ch;
                continue;
            }
            // A placeholder ends at the first '}', so its inside cannot contain one.
            const int close = content.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                fail(QStringLiteral("占位符缺少“}”"));
            flush();
            parts << placeholder(content.mid(i + 1, close - i - 1));
            // Setting i to the brace lets the loop's ++i resume just after the placeholder.
            i = close;
        }
        flush();
        return parts;
    }

    // The format is everything after the first colon and is kept untrimmed. The table is split off
    // only before that colon, so "{amount:0.00}" gives the name amount and the format 0.00, with
    // no table.
    TextPart placeholder(const QString& inner) const
    {
        TextPart p;
        p.placeholder = true;
        QString ref = inner;
        const int colon = inner.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            ref = inner.left(colon);
            p.format = inner.mid(colon + 1);
        }
        ref = ref.trimmed();
        const int dot = ref.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            p.table = ref.left(dot).trimmed();
            p.name = ref.mid(dot + 1).trimmed();
            // ".x" is refused here for its empty table; "x." is refused below for its empty name.
            if (p.table.isEmpty())
                fail(QStringLiteral("占位符“{%1}”缺少数据表名").arg(inner));
        } else {
            p.name = ref;
        }
        if (p.name.isEmpty())
            fail(QStringLiteral("占位符“{%1}”缺少名称").arg(inner));
        return p;
    }

    // Every page must hold its fixed bands and at least one detail row, or
    // the rows could never be placed.
    void checkFits() const
    {
        // A band that is absent counts as height 0.
        auto h = [&](BandKind k) {
            const TemplateBand* b = out_.band(k);
            return b ? b->height : 0.0;
        };
        const qreal available = out_.bodySize().height();
        if (available <= 0)
            fail(QStringLiteral("页边距超过了纸张"));
        const qreal frame = h(BandKind::PageHeader) + h(BandKind::PageFooter);
        // The first page must hold the page frame, title, header and one detail row; the last page
        // must hold the frame and summary. For example, 277 mm are available on A4 portrait with
        // 10 mm top and bottom margins, and 20+10+30+10+8 = 78 fits. The 1e-6 lets an exact fit
        // pass despite rounding.
        const qreal firstPage = frame + h(BandKind::Title) + h(BandKind::Header) + h(BandKind::Detail);
        const qreal lastPage = frame + h(BandKind::Summary);
        if (std::max(firstPage, lastPage) > available + 1e-6)
            fail(QStringLiteral("各区高度之和 %1 毫米超过了纸张可用高度 %2 毫米").arg(std::max(firstPage, lastPage)).arg(available));
    }

    QString name_;
    int line_ = 0;
    ReportTemplate out_;
};

} // namespace

// Returns the first band of that kind; the pointer is valid only until bands is changed.
const TemplateBand* ReportTemplate::band(BandKind kind) const
{
    for (const TemplateBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QPageLayout ReportTemplate::pageLayout() const { return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter); }

// The page size minus margins, in millimetres, after the orientation is applied.
QSizeF ReportTemplate::bodySize() const { return pageLayout().paintRect(QPageLayout::Millimeter).size(); }

// Each call builds a fresh Parser, so no state is carried over between parses.
ReportTemplate ParseTemplate(const QString& text, const QString& name) { return Parser(name).read(text); }

} // namespace cs
