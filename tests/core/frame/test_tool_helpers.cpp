// The tool service's date, number and text helpers, messages and ini access.
#include "core/base/Errors.h"
#include "core/base/Ini.h"
#include "core/frame/TWEXTOOL.h"
#include "core/base/NumberText.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using cs::test::MessageRecorder;

TEST(ToolHelpers, PadZerosFillsEveryBlank)
{
    struct Case {
        QString text;
        int width;
        QString want;
    };
    // The text is padded on the left to the width, then every blank becomes a zero: "1 2" at width
    // 5 is "  1 2", then "00102".
    const Case cases[] = {
        {QStringLiteral("7"), 3, QStringLiteral("007")},
        {QStringLiteral("1 2"), 5, QStringLiteral("00102")},
        {QStringLiteral("1 2"), 3, QStringLiteral("102")},
        {QStringLiteral("12345"), 3, QStringLiteral("12345")}, // longer than the width: unchanged
        {QString(), 2, QStringLiteral("00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWEXTOOL::PadZeros(c.text, c.width), c.want) << c.text.toStdString() << "/" << c.width;
    // The integer form gives the same result as padding its decimal text.
    EXPECT_EQ(TWEXTOOL::PadZeros(7, 3), QStringLiteral("007"));
}

TEST(ToolHelpers, NullDatesBecomeSqlNull)
{
    // The null date is 1905-01-01; writing it, 1899-12-30 or an invalid date as SQL gives the word
    // null, not a quoted date.
    EXPECT_EQ(TWEXTOOL::NullDate(), QDate(1905, 1, 1));
    EXPECT_EQ(TWEXTOOL::DateToSqlLiteral(TWEXTOOL::NullDate()), QStringLiteral("null"));
    EXPECT_EQ(TWEXTOOL::DateToSqlLiteral(QDate(1899, 12, 30)), QStringLiteral("null"));
    EXPECT_EQ(TWEXTOOL::DateToSqlLiteral(QDate()), QStringLiteral("null"));
    EXPECT_EQ(TWEXTOOL::DateToSqlLiteral(QDate(2024, 1, 5)), QStringLiteral("'2024-01-05'"));
    // A later day of 1905 still counts as null, while 1906-01-01 does not.
    EXPECT_TRUE(TWEXTOOL::IsNullDate(QDate(1905, 7, 1)));
    EXPECT_FALSE(TWEXTOOL::IsNullDate(QDate(1906, 1, 1)));
}

TEST(ToolHelpers, DateTexts)
{
    // The short text has no leading zeros, while DateToDigits always gives eight digits, year then
    // two-digit month and day.
    EXPECT_EQ(TWEXTOOL::ShortDateText(QDate(2024, 1, 5)), QStringLiteral("2024-1-5"));
    EXPECT_EQ(TWEXTOOL::DateToDigits(QDate(2024, 1, 5)), QStringLiteral("20240105"));
    EXPECT_EQ(TWEXTOOL::DateToDigits(QDate(2024, 12, 31)), QStringLiteral("20241231"));
    EXPECT_EQ(TWEXTOOL::FirstDayOfMonth(2024, 2), QDate(2024, 2, 1));
    EXPECT_EQ(TWEXTOOL::FirstDayOfDateMonth(QDate(2024, 2, 29)), QDate(2024, 2, 1));
}

TEST(ToolHelpers, RoundByFormatRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        const char* mask;
        double value;
        double want;
    };
    // The number of decimals comes from the mask, and halves round away from zero on the decimal
    // value shown, not on the nearest binary double.
    const Case cases[] = {
        {"0.00", 2.675, 2.68}, // binary 2.67499999... must not round down
        {"0.00", 1.005, 1.01},
        {"0.00", -1.005, -1.01},
        {"0", 2.5, 3},
        {"0", -2.5, -3},
        {"0.0", 0.05, 0.1},
        {"0.0000", 1234567.12345, 1234567.1235},
        {"#,##0.00", 1999.995, 2000.00},
        {"0.00", 99.999, 100.00},
        {"0.000", 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TWEXTOOL::RoundByFormat(QString::fromLatin1(c.mask), c.value), c.want) << c.mask << " " << c.value;
    // A negative value that rounds to zero is written without a minus sign, and 9.995 carries into
    // 10.00.
    EXPECT_EQ(cs::FormatFixed(-0.001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(cs::FormatFixed(9.995, 2), QStringLiteral("10.00"));
}

TEST(ToolHelpers, AddPercentAndBits)
{
    // The percent is added to the base: 200 with 13 gives 226, and -50 halves it to 100.
    EXPECT_DOUBLE_EQ(TWEXTOOL::AddPercent(200, 0), 200);
    EXPECT_DOUBLE_EQ(TWEXTOOL::AddPercent(200, 13), 226);
    EXPECT_DOUBLE_EQ(TWEXTOOL::AddPercent(200, -50), 100);
    EXPECT_EQ(TWEXTOOL::BoolToBit(true), QStringLiteral("1"));
    EXPECT_EQ(TWEXTOOL::BoolToBit(false), QStringLiteral("0"));
}

TEST(ToolHelpers, RecordPositionTextLeavesEmptyDatasetsAlone)
{
    cs::DataSet ds;
    ds.setFields({QStringLiteral("a")});
    QString text = QStringLiteral("unchanged");
    // A dataset with no rows leaves the text as it was.
    TWEXTOOL::RecordPositionText(ds, text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    for (int i = 0; i < 3; ++i)
        ds.appendRow({i});
    ds.setCurrent(1);
    TWEXTOOL::RecordPositionText(ds, text);
    // The current row is counted from one: row index 1 of 3 reads as 2/3.
    EXPECT_EQ(text, QStringLiteral("当前数据：【2/3】"));
}

TEST(ToolHelpers, DataSetSortsNumbersDatesAndNullsByValue)
{
    cs::DataSet ds;
    ds.setFields({QStringLiteral("n"), QStringLiteral("d")});
    ds.appendRow({2, QDate(2024, 3, 1)});
    ds.appendRow({10, QVariant()});
    ds.appendRow({1, QDate(2023, 12, 31)});
    auto column = [&](int f) {
        QVariantList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, f);
        return out;
    };
    // Sorting by "N" finds the field "n", and descending gives 10, 2, 1, which compared as text
    // would put 2 first.
    ds.sortBy(QStringLiteral("N"), false);          // field names ignore case
    EXPECT_EQ(column(0), (QVariantList{10, 2, 1})); // numbers compare as numbers, not as text
    // Ascending by date puts the row with no date first, then 2023-12-31, then 2024-03-01, which
    // gives n as 10, 1, 2.
    ds.sortBy(QStringLiteral("d"), true);
    EXPECT_EQ(column(0), (QVariantList{10, 1, 2})); // no date first
}

TEST(ToolHelpers, ConfirmAsksOnlyWithFlagOne)
{
    MessageRecorder rec;
    rec.answers = {true};
    // With flag 0 nothing is asked and the answer is No, even though a Yes is waiting in the
    // recorder.
    EXPECT_FALSE(TWEXTOOL::Confirm(QStringLiteral("是否退出系统"), 0));
    EXPECT_TRUE(rec.questions.isEmpty());
    EXPECT_TRUE(TWEXTOOL::Confirm(QStringLiteral("是否退出系统"), 1));
    EXPECT_EQ(rec.questions, QStringList{QStringLiteral("是否退出系统")});
    // The single answer was used up by the previous question, so this one gets No.
    EXPECT_FALSE(TWEXTOOL::Confirm(QStringLiteral("再问"), 1)); // no more answers: No
}

TEST(ToolHelpers, RequireRightTellsAndAbandonsTheCommand)
{
    MessageRecorder rec;
    EXPECT_NO_THROW(TWEXTOOL::RequireRight(true));
    EXPECT_TRUE(rec.infos.isEmpty());
    bool after = false;
    // RequireRight(false) leaves the command at once, so the line after it never runs and
    // runCommand reports that the command did not finish.
    const bool finished = cs::runCommand([&] {
        TWEXTOOL::RequireRight(false);
        after = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_FALSE(after);
    // The refusal shows one message with its caption; the command boundary adds no error message
    // of its own.
    EXPECT_EQ(rec.infos, QStringList{QStringLiteral("无此权限")}); // one message, no second one from the boundary
    EXPECT_EQ(rec.captions, QStringList{QStringLiteral("提示")});
}

TEST(ToolHelpers, CommandBoundaryShowsErrorsOnce)
{
    MessageRecorder rec;
    // An error raised inside a command is shown once, with the 错误: prefix, and the command reports
    // that it did not finish.
    EXPECT_FALSE(cs::runCommand([] { cs::RaiseError(QStringLiteral("数量不能为空")); }));
    EXPECT_EQ(rec.infos, QStringList{QStringLiteral("错误:数量不能为空")});
}

TEST(ToolHelpers, WaitWindowText)
{
    MessageRecorder rec;
    TWEXTOOL::ShowWait(QStringLiteral("正在备份数据,请稍候..."));
    EXPECT_TRUE(rec.waitOpen);
    // The wait window's text gets the 系统提示： prefix.
    EXPECT_EQ(rec.waits, QStringList{QStringLiteral("系统提示：正在备份数据,请稍候...")});
    TWEXTOOL::CloseWait();
    // A second close, with no window open, must not fail and leaves waitOpen false.
    TWEXTOOL::CloseWait(); // closing twice is harmless
    EXPECT_FALSE(rec.waitOpen);
}

TEST(ToolHelpers, IniReadsEmptyForAnythingMissingAndWritesInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sysfile.ini"));
    // A file that does not exist reads as empty text, not as an error.
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("ime"), path), QString()); // no file
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CRLF line endings, a comment line, a section name with a capital and spaces around the
    // equals sign: "system" still finds "[System]" and "database" finds "Database = shop".
    f.write("; company settings\r\n[other]\r\nime=wrong\r\n[System]\r\nDatabase = shop\r\n\r\n[tail]\r\nx=1\r\n");
    f.close();
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("database"), path), QStringLiteral("shop"));
    // Only the asked section is searched: ime in [other] is not read as ime of [system].
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("ime"), path), QString()); // key of another section
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("nosuch"), QStringLiteral("x"), path), QString());

    // Adds a new key to an existing section, replaces an existing value, and creates a section
    // that did not exist.
    TWEXTOOL::WriteIni(QStringLiteral("system"), QStringLiteral("ime"), path, QStringLiteral("中文 - 拼音"));
    TWEXTOOL::WriteIni(QStringLiteral("system"), QStringLiteral("database"), path, QStringLiteral("shop2"));
    TWEXTOOL::WriteIni(QStringLiteral("new"), QStringLiteral("k"), path, QStringLiteral("v"));
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("ime"), path), QStringLiteral("中文 - 拼音"));
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("system"), QStringLiteral("database"), path), QStringLiteral("shop2"));
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("other"), QStringLiteral("ime"), path), QStringLiteral("wrong"));
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("tail"), QStringLiteral("x"), path), QStringLiteral("1"));
    EXPECT_EQ(TWEXTOOL::ReadIni(QStringLiteral("new"), QStringLiteral("k"), path), QStringLiteral("v"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After the rewrite the comment line is kept and lines end in a bare newline.
    EXPECT_TRUE(f.readAll().startsWith("; company settings\n")); // comments survive
}
