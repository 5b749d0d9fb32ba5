// Print templates: reading the text format and its refusals, filling
// variables and tables, breaking many rows into pages, the shipped templates
// and the edited copies in the data directory.
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "support/ErrorText.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using cs::test::ErrorOf;

namespace {

// The texts printed on a page, in the order the bands placed them.
QStringList texts(const QVector<cs::PlacedItem>& page)
{
    // Line items are skipped, so only the text items' strings are compared.
    QStringList out;
    for (const cs::PlacedItem& item : page)
        if (item.kind == cs::TemplateItem::Kind::Text)
            out << item.text;
    return out;
}

// Page 297 mm high less 10 mm margins: 277 mm for the bands.
const char* const kListTemplate = R"(page A4
margins 10 10 10 10
title 20
  text 0 0 190 10 size=16 bold center | {公司名称}
header 10
  text 0 0 50 10 border | 编号
detail 10 明细
  text 0 0 50 10 border | {明细.wp_no}
  text 50 0 40 10 right | {明细.sub_wpje:#,##0.00}
summary 30
  text 0 0 190 10 | 合计 {总金额:0.00} {大写金额}
pagefooter 7
  text 0 0 190 7 center | 第 {页码} 页 共 {总页数} 页
)";

// Builds data for kListTemplate: the three variables its title and summary use, and count rows W1,
// W2 … whose amount is i × 1000.5, so row 1 formats as 1,000.50.
cs::PrintData rowsOf(int count)
{
    cs::PrintData data;
    data.variables.insert(QStringLiteral("公司名称"), QStringLiteral("仓鼠商行"));
    data.variables.insert(QStringLiteral("总金额"), 12.5);
    data.variables.insert(QStringLiteral("大写金额"), QStringLiteral("壹拾贰元伍角整"));
    cs::PrintRows rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantMap{{QStringLiteral("wp_no"), QStringLiteral("W%1").arg(i)}, {QStringLiteral("sub_wpje"), i * 1000.5}};
    data.tables.insert(QStringLiteral("明细"), rows);
    return data;
}

} // namespace

// Mixed CRLF and LF line ends and a leading "#" comment line must parse the same as plain lines.
TEST(TemplateFormat, ReadsPageBandsAndItems)
{
    const cs::ReportTemplate t
        = cs::ParseTemplate(QStringLiteral("# 连续纸\r\n"
                                           "page 241x140 landscape\r\n"
                                           "margins 8 6 8 6\n"
                                           "font 9 Noto Sans CJK SC\n"
                                           "detail 6 tmp_dyxsd\n"
                                           "  text 1 2 30 6 size=12 bold border wrap right bottom | {{{tmp_dyxsd.wpno:0.0}}}: 件\n"
                                           "  line 0 6 225 6 width=0.5\n"),
                            QStringLiteral("t.rmf"));
    // The page size stays 241 × 140 mm as written; landscape is kept separately in orientation.
    EXPECT_NEAR(t.pageSize.size(QPageSize::Millimeter).width(), 241, 0.01);
    EXPECT_NEAR(t.pageSize.size(QPageSize::Millimeter).height(), 140, 0.01);
    EXPECT_EQ(t.orientation, QPageLayout::Landscape);
    EXPECT_EQ(t.margins, QMarginsF(8, 6, 8, 6));
    EXPECT_EQ(t.fontSize, 9);
    EXPECT_EQ(t.fontFamily, QStringLiteral("Noto Sans CJK SC"));
    ASSERT_EQ(t.bands.size(), 1);
    const cs::TemplateBand& detail = t.bands[0];
    EXPECT_EQ(detail.table, QStringLiteral("tmp_dyxsd"));
    ASSERT_EQ(detail.items.size(), 2);
    const cs::TemplateItem& text = detail.items[0];
    EXPECT_EQ(text.rect, QRectF(1, 2, 30, 6));
    EXPECT_TRUE(text.bold && text.border && text.wrap);
    EXPECT_EQ(text.fontSize, 12);
    EXPECT_EQ(text.alignment, Qt::AlignRight | Qt::AlignBottom);
    // "{{" and "}}" are braces; the placeholder keeps table, name and format.
    ASSERT_EQ(text.parts.size(), 3);
    EXPECT_EQ(text.parts[0].text, QStringLiteral("{"));
    EXPECT_EQ(text.parts[1].table, QStringLiteral("tmp_dyxsd"));
    EXPECT_EQ(text.parts[1].name, QStringLiteral("wpno"));
    EXPECT_EQ(text.parts[1].format, QStringLiteral("0.0"));
    // The "}}" escape and the literal text after it merge into one trailing part.
    EXPECT_EQ(text.parts[2].text, QStringLiteral("}: 件"));
    // A line item's four numbers are its two end points, so a horizontal line gives a zero-height
    // rect.
    EXPECT_EQ(detail.items[1].rect, QRectF(QPointF(0, 6), QPointF(225, 6)));
    EXPECT_EQ(detail.items[1].penWidth, 0.5);
}

// Each bad template must be refused with an error that starts with the template's name and names
// the offending line; the last case is refused for its sizes, because title 30 plus detail 20 is
// 50 mm while a 50 mm page less 5 + 5 mm margins leaves 40 mm.
TEST(TemplateFormat, RefusalsNameTheTemplateAndTheLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"title 10\n  text 0 0 10 5 | {单位名称", "第 2 行：占位符缺少“}”"},
        {"title 10\n  text 0 0 10 5 | a}b", "第 2 行：多余的“}”"},
        {"  text 0 0 10 5 | x", "第 1 行：项目必须写在某个区"},
        {"title 10\n  text 0 0 10 | x", "第 2 行：项目需要四个数"},
        {"title 10\n  text 0 0 10 5 x", "第 2 行：文字项缺少“|”"},
        {"title 10\n  text 0 0 10 5 italic | x", "第 2 行：未知选项“italic”"},
        {"title abc", "第 1 行：数字不正确“abc”"},
        {"title 0", "第 1 行：数字不正确“0”"},
        {"detail 5", "第 1 行：detail 需要高度和数据表名"},
        {"title 5\ntitle 6", "第 2 行：区 title 重复"},
        {"page Q3", "第 1 行：纸张“Q3”无法识别"},
        {"margins 1 2 3", "第 1 行：margins 需要四个数"},
        {"bands 4", "第 1 行：无法识别的内容“bands”"},
        {"title 10\n  line 0 0 5 5 | x", "第 2 行：只有 text 项可以带“|”内容"},
        {"page 100x50\nmargins 5 5 5 5\ntitle 30\ndetail 20 明细", "各区高度之和 50 毫米超过了纸张可用高度 40 毫米"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString error = ErrorOf([&] { cs::ParseTemplate(QString::fromUtf8(c.text), QStringLiteral("坏.rmf")); });
        // The prefix "错误:打印模板 坏.rmf" names the file passed to ParseTemplate.
        EXPECT_TRUE(error.startsWith(QStringLiteral("错误:打印模板 坏.rmf"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

// After the first "|" the rest of the line is content, so later "|" characters print as
// themselves; a date without a format prints in ISO form, 1234.565 with "#,##0.00" gives 1,234.57,
// and 0.125 with "0.##" gives 0.13.
TEST(TemplateLayout, FillsVariablesFieldsFormatsAndListsWhatIsMissing)
{
    const cs::ReportTemplate t
        = cs::ParseTemplate(QStringLiteral("title 20\n"
                                           "  text 0 0 90 5 | {单位名称}/{登记日期}/{登记日期:yyyy年M月d日}\n"
                                           "  text 0 5 90 5 | {明细.WP_NO}|{总金额:#,##0.00}|{数量}|{未知}|{表.字段}\n"
                                           "detail 5 明细\n"
                                           "  text 0 0 20 5 | {明细.wp_no}:{明细.sub_wpsl:0.##}:{明细.无此列}\n"),
                            QStringLiteral("t.rmf"));
    cs::PrintData data;
    data.variables = {{QStringLiteral("单位名称"), QStringLiteral("东方商场")},
                      {QStringLiteral("登记日期"), QDate(2024, 3, 5)},
                      {QStringLiteral("总金额"), 1234.565},
                      {QStringLiteral("数量"), 2.5}};
    data.tables.insert(QStringLiteral("明细"),
                       {{{QStringLiteral("wp_no"), QStringLiteral("A01")}, {QStringLiteral("sub_wpsl"), 3.0}},
                        {{QStringLiteral("wp_no"), QStringLiteral("B02")}, {QStringLiteral("sub_wpsl"), 0.125}}});
    const cs::RenderedReport r = cs::RenderTemplate(t, data);
    ASSERT_EQ(r.pages.size(), 1);
    EXPECT_EQ(texts(r.pages[0]),
              (QStringList{QStringLiteral("东方商场/2024-03-05/2024年3月5日"),
                           // outside its detail band a field reads the table's first row
                           QStringLiteral("A01|1,234.57|2.5||"), QStringLiteral("A01:3:"), QStringLiteral("B02:0.13:")}));
    // Unknown variables, unknown tables and unknown columns print empty and are collected here in
    // the order they are met; {明细.WP_NO} is absent because it matched wp_no despite the case.
    EXPECT_EQ(r.missing, (QStringList{QStringLiteral("{未知}"), QStringLiteral("{表.字段}"), QStringLiteral("{明细.无此列}")}));
    // Items sit below the bands above them: title 20 mm, then a row per 5 mm.
    EXPECT_EQ(r.pages[0][2].rect, QRectF(0, 20, 20, 5));
    EXPECT_EQ(r.pages[0][3].rect, QRectF(0, 25, 20, 5));
}

// The body height is 277 − 7 = 270 mm: page 1 fits title 20 + header 10 + 24 rows × 10, and later
// pages header 10 + 26 rows × 10; with 22 rows only 20 mm remain, too little for the 30 mm
// summary, so it moves on to a page of its own.
TEST(TemplateLayout, ManyRowsBreakIntoPagesWithHeadersTotalsAndPageNumbers)
{
    const cs::ReportTemplate t = cs::ParseTemplate(QString::fromUtf8(kListTemplate), QStringLiteral("list.rmf"));
    // 277 mm less the 7 mm footer: page 1 holds title, header and 24 rows;
    // later pages the header and 26 rows.
    const struct {
        int rows;
        QVector<int> rowsPerPage;
        bool summaryAlone;
    } cases[] = {
        {0, {0}, false},     {3, {3}, false},      {21, {21}, false}, // 20+10+21*10+30 = 270 fits
        {22, {22, 0}, true},                                          // the summary moves on to a page of its own
        {24, {24, 0}, true}, {25, {24, 1}, false}, {100, {24, 26, 26, 24, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const cs::RenderedReport r = cs::RenderTemplate(t, rowsOf(c.rows));
        ASSERT_EQ(r.pages.size(), c.rowsPerPage.size());
        EXPECT_TRUE(r.missing.isEmpty());
        int row = 0;
        for (int p = 0; p < r.pages.size(); ++p) {
            const QStringList page = texts(r.pages[p]);
            const int n = c.rowsPerPage[p];
            // title on page 1 only; the column header above the rows of every page that has rows
            EXPECT_EQ(page.count(QStringLiteral("仓鼠商行")), p == 0 ? 1 : 0);
            // A page holding only the summary has no column header; an empty list still shows its
            // header on page 1.
            EXPECT_EQ(page.count(QStringLiteral("编号")), n > 0 || (p == 0 && c.rows == 0) ? 1 : 0);
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(page.contains(QStringLiteral("W%1").arg(++row)));
            EXPECT_EQ(page.contains(QStringLiteral("合计 12.50 壹拾贰元伍角整")), p == r.pages.size() - 1);
            // The page footer is placed last on every page and carries that page's number and the
            // total page count.
            EXPECT_EQ(page.last(), QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(r.pages.size()));
            // nothing runs into the footer at 270 mm
            for (const cs::PlacedItem& item : r.pages[p])
                if (item.text != page.last()) {
                    // The small tolerance absorbs floating-point error in the summed band heights.
                    EXPECT_LE(item.rect.bottom(), 270.0001) << item.text.toStdString();
                }
        }
        EXPECT_EQ(row, c.rows);
        if (c.summaryAlone) {
            // A summary-only page holds just two texts, the totals line and the page footer.
            EXPECT_EQ(texts(r.pages.last()).size(), 2); // summary and footer
        }
    }
    // Index 3 is the amount of row W1, after the title, the header and the row's number.
    EXPECT_EQ(texts(cs::RenderTemplate(t, rowsOf(2)).pages[0])[3], QStringLiteral("1,000.50"));
}

// Every shipped template must parse, contain a detail band and keep each item within the printable
// width and inside its band's height.
TEST(TemplateFiles, ShippedTemplatesReadAndFitTheirPages)
{
    for (const char* name : {"采购入库单.rmf", "入库单退货单.rmf", "销售单.rmf", "销售单1.rmf", "销售退货单.rmf", "开票单.rmf",
                             "其他入库单.rmf", "其他出库单.rmf", "报损单.rmf", "报溢单.rmf", "应收账款汇总表.rmf", "往来账款对账单销售.rmf",
                             "采购往来对账单.rmf", "销售订单.rmf", "采购订单.rmf", "收款单.rmf", "付款单.rmf"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromUtf8(name);
        const cs::ReportTemplate t = cs::ParseTemplate(cs::ReadShippedTemplateText(file), file);
        ASSERT_NE(t.band(cs::BandKind::Detail), nullptr);
        // Every item lies within the printable width and inside its band.
        for (const cs::TemplateBand& band : t.bands)
            for (const cs::TemplateItem& item : band.items) {
                EXPECT_LE(item.rect.right(), t.bodySize().width() + 0.001);
                EXPECT_LE(item.rect.bottom(), band.height + 0.001);
            }
    }
}

TEST(TemplateFiles, AnEditedCopyIsUsedUntilItIsDropped)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The data directory is the temporary one until the test ends, however it ends.
    struct HomeGuard {
        // The previous CANGSHU_HOME value and whether it was set are captured before the test
        // changes it, so the destructor can restore or unset it.
        QByteArray previous = qgetenv("CANGSHU_HOME");
        bool wasSet = qEnvironmentVariableIsSet("CANGSHU_HOME");
        ~HomeGuard() { wasSet ? void(qputenv("CANGSHU_HOME", previous)) : void(qunsetenv("CANGSHU_HOME")); }
    } guard;
    qputenv("CANGSHU_HOME", home.path().toLocal8Bit());
    const QString name = QStringLiteral("销售单.rmf");
    const QString shipped = cs::ReadShippedTemplateText(name);

    EXPECT_EQ(cs::ReadTemplateText(name), shipped);
    const QString edited = shipped + QStringLiteral("\n# 改过\n");
    // The edited copy is saved under the data directory's templates folder and is read there
    // instead of the shipped text.
    cs::SaveEditedTemplate(name, edited);
    EXPECT_EQ(cs::TemplatePath(name), home.path() + QStringLiteral("/templates/") + name);
    EXPECT_EQ(cs::ReadTemplateText(name), edited);

    // A copy that would not read is refused and the saved one stays.
    EXPECT_TRUE(ErrorOf([&] {
                    // SaveEditedTemplate parses the text before writing it, so an unreadable copy
                    // is refused and the earlier edit stays on disk.
                    cs::SaveEditedTemplate(name, QStringLiteral("title x"));
                }).startsWith(QStringLiteral("错误:打印模板 销售单.rmf 第 1 行")));
    EXPECT_EQ(cs::ReadTemplateText(name), edited);

    // Dropping the edited copy makes ReadTemplateText fall back to the shipped text.
    cs::DropEditedTemplate(name);
    EXPECT_FALSE(cs::HasEditedTemplate(name));
    EXPECT_EQ(cs::ReadTemplateText(name), shipped);

    // A template that is not there, or a name that would leave the folders, is named in the refusal.
    EXPECT_EQ(ErrorOf([] { cs::LoadTemplate(QStringLiteral("无此模板.rmf")); }),
              QStringLiteral("错误:无法读取打印模板 无此模板.rmf：找不到文件 ")
                  + QDir::toNativeSeparators(cs::ShippedTemplatePath(QStringLiteral("无此模板.rmf"))));
    // A name containing "../" is refused as an incorrect template name instead of being looked up
    // as a file.
    EXPECT_EQ(ErrorOf([] { cs::LoadTemplate(QStringLiteral("../sysfile.ini")); }),
              QStringLiteral("错误:无法读取打印模板 ../sysfile.ini：模板名称不正确"));
    // An edited copy that became unreadable is reported, not printed.
    QFile broken(cs::EditedTemplatePath(name));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("detail 7\n");
    broken.close();
    EXPECT_EQ(ErrorOf([&] { cs::LoadTemplate(name); }), QStringLiteral("错误:打印模板 销售单.rmf 第 1 行：detail 需要高度和数据表名"));
}
