// Document numbers from the xt_js counters.
#include "core/db/Sql.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Numbering.h"
#include "support/CompanyDb.h"

#include <QSet>
#include <thread>

using namespace cs::test;

// setLast overwrites a counter's stored last number. As the tests write it, that value is the date
// digits followed by the serial.
class NumberingTest : public CompanyTest {
protected:
    QString today() { return TWEXTOOL::DateToDigits(TWEXTOOL(dm()).ServerDate()); }
    void setLast(const QString& key, const QString& last)
    {
        // The key is matched in lower case, so setLast reaches the row whatever case the key was
        // seeded in.
        cs::Exec(dm(), QStringLiteral("update xt_js set js_hm = ? where lower(js_tb) = lower(?)"), {last, key});
    }
};

TEST_P(NumberingTest, SerialRunsWithinADayAndRestartsOnTheNext)
{
    const QString d = today();
    // The first draw of the day is 001 and the next 002, on the same counter.
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("ck_rkd")), QStringLiteral("RK") + d + QStringLiteral("001"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("ck_rkd")), QStringLiteral("RK") + d + QStringLiteral("002"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("ck_xsd")),
              QStringLiteral("XS") + d + QStringLiteral("001"));      // counters are separate
    // The stored date part is not today, so the next draw restarts at 001 rather than following on
    // to 999.
    setLast(QStringLiteral("ck_rkd"), QStringLiteral("20000101998")); // yesterday's run ended high
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("ck_rkd")), QStringLiteral("RK") + d + QStringLiteral("001"));
    // Another day of this same month (yesterday, or tomorrow on the 1st) counts apart too.
    const QDate now = TWEXTOOL(dm()).ServerDate();
    // On the 1st, yesterday lies in the previous month, so tomorrow is used to keep the stored
    // date inside this month. The serial 005 stored with it must still not carry over to today.
    setLast(QStringLiteral("ck_rkd"), TWEXTOOL::DateToDigits(now.addDays(now.day() == 1 ? 1 : -1)) + QStringLiteral("005"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("ck_rkd")), QStringLiteral("RK") + d + QStringLiteral("001"));
}

TEST_P(NumberingTest, KeysIgnoreLetterCase)
{
    const QString d = today();
    // PSD, psd and Psd all draw from one sequence, 001 to 003, under the prefix BS.
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("PSD")), QStringLiteral("BS") + d + QStringLiteral("001"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("psd")), QStringLiteral("BS") + d + QStringLiteral("002"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("Psd")), QStringLiteral("BS") + d + QStringLiteral("003"));
}

TEST_P(NumberingTest, TheDailyLimitIsAnError)
{
    const QString d = today();
    // With 998 stored, one draw gives 999. The one after it would need a fourth digit at width 3
    // and must be refused.
    setLast(QStringLiteral("xsdd"), d + QStringLiteral("998"));
    EXPECT_EQ(NextDocumentNumber(dm(), 3, QStringLiteral("xsdd")), QStringLiteral("XD") + d + QStringLiteral("999"));
    try {
        NextDocumentNumber(dm(), 3, QStringLiteral("xsdd"));
        FAIL() << "a 1000th number was issued";
    } catch (const cs::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("错误:单据编号计数器 xsdd 今天已发出 999 个号码"))) << e.what();
    }
    // The refused draw wrote nothing: the counter still holds today's 999.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select js_hm from xt_js where js_tb = 'xsdd'")).toString(), d + QStringLiteral("999"));
}

TEST_P(NumberingTest, AnUnknownKeyGivesADateNumberAndWritesNothing)
{
    const int rows = cs::Scalar(dm(), QStringLiteral("select count(*) from xt_js")).toInt();
    // An unknown key gets no prefix, only the date plus the serial 0001 at width 4. The unchanged
    // row count shows that no counter row is created for it.
    EXPECT_EQ(NextDocumentNumber(dm(), 4, QStringLiteral("nosuch")), today() + QStringLiteral("0001"));
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from xt_js")).toInt(), rows);
}

TEST_P(NumberingTest, EveryCounterKeyIsSeeded)
{
    // Both letter cases of PSD and PYD are listed. A key with no counter row would give 8 + 3 = 11
    // characters, as the unknown-key test shows, so a length of 13 proves each key has a seeded
    // row.
    for (const char* key : {"ck_rkd", "ck_cgthd", "ck_qtrkd", "ck_qtckd", "ck_xsd", "ck_xsthd", "PSD", "psd", "PYD", "pyd", "cgdd", "xsdd",
                            "KP", "SKD", "FKD", "TX", "SCZZD", "CK_KCCS", "ck_pjd"}) {
        const QString n = NextDocumentNumber(dm(), 3, QString::fromLatin1(key));
        EXPECT_EQ(n.size(), 2 + 8 + 3) << key << " gave " << n.toStdString(); // every counter has a two-letter prefix
    }
}

// Two clients drawing numbers from one counter at once get no duplicate and no gap.
TEST_P(NumberingTest, TwoClientsNeverShareANumber)
{
    // Each client draws 200 numbers. The serial width of 4 holds all 400 serials.
    constexpr int kEach = 200;
    std::vector<QStringList> got(2);
    std::vector<QString> errors(2);
    auto client = [&](int n) {
        try {
            // Each thread opens its own connection, so the two clients draw through separate
            // database sessions rather than sharing one.
            Tdm conn(config_, QStringLiteral("numbering%1").arg(n));
            for (int i = 0; i < kEach; ++i)
                got[n] << NextDocumentNumber(conn, 4, QStringLiteral("ck_xsd"));
        } catch (const std::exception& e) {
            // Exceptions are caught inside the thread, because one escaping a std::thread function
            // calls std::terminate. The text is kept for the assertion after join.
            errors[n] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(client, 0), b(client, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].isEmpty() && errors[1].isEmpty()) << errors[0].toStdString() << errors[1].toStdString();
    QSet<int> serials;
    for (const QStringList& list : got)
        for (const QString& n : list)
            serials.insert(n.right(4).toInt());
    // 400 distinct serials running from 1 to 400 means there is neither a duplicate nor a gap.
    EXPECT_EQ(serials.size(), 2 * kEach);
    EXPECT_EQ(*std::min_element(serials.begin(), serials.end()), 1);
    EXPECT_EQ(*std::max_element(serials.begin(), serials.end()), 2 * kEach);
}

CS_ON_EVERY_BACKEND(NumberingTest);
