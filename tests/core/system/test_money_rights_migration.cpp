// Upgrading a company made before payments and transfers needed a right: the
// catalogue gains the transfer codes, and the administrator and every
// operator holding a receipt right get its payment and transfer twins, so
// nobody loses what he could do; an operator without one gains nothing.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"
#include "support/TestOperator.h"

using namespace cs::test;

class MoneyRightsMigrationTest : public ::testing::TestWithParam<cs::Backend> {
protected:
    void TearDown() override
    {
        if (!config_.file.isEmpty() || !config_.database.isEmpty())
            DropCompanyDatabase(config_);
    }
    cs::ConnectionConfig config_;
};

TEST_P(MoneyRightsMigrationTest, ReceiptRightsBringTheirPaymentAndTransferTwins)
{
    if (GetParam() == cs::Backend::Postgres && qEnvironmentVariableIsEmpty("CANGSHU_TEST_PG"))
        GTEST_FAIL() << "PostgreSQL was asked for but CANGSHU_TEST_PG is not set";
    constexpr int kBefore = 19;
    config_ = NewCompanyDatabaseAt(GetParam(), kBefore);
    QHash<QString, int> ids;
    {
        Tdm dm(config_, QStringLiteral("upgraded"));
        // The program of that version seeded its catalogue without the transfer codes.
        cs::Exec(dm, QStringLiteral("delete from sys_qxb where qxmc in ('txzzcx', 'txzzxg')"));
        cs::Exec(dm, QStringLiteral("delete from SYS_CZYQXB where qxmc in ('txzzcx', 'txzzxg')"));
        ids[QStringLiteral("管理员")] = cs::Scalar(dm, QStringLiteral("select autoid from kh_yhyinfo where kh_no = '00'")).toInt();
        // Every catalogue row present, the payment rows among them not granted: the rights screen was opened.
        ids[QStringLiteral("收款员")] = MakeOperator(dm, QStringLiteral("收款员"), QStringLiteral("01"), {QStringLiteral("skdcx"), QStringLiteral("skdxg")});
        ids[QStringLiteral("查账员")] = MakeOperator(dm, QStringLiteral("查账员"), QStringLiteral("02"), {QStringLiteral("skdcx")});
        ids[QStringLiteral("仓管员")] = MakeOperator(dm, QStringLiteral("仓管员"), QStringLiteral("03"), {QStringLiteral("kczk")});
        // A receipt right revoked after it was granted: the last row counts.
        ids[QStringLiteral("前收款员")] = MakeOperator(dm, QStringLiteral("前收款员"), QStringLiteral("04"));
        cs::Exec(dm, QStringLiteral("insert into SYS_CZYQXB (qxmc, qxzt, ryid, djlx) values ('skdxg', 1, ?, 31), ('skdxg', 0, ?, 31)"),
                 {ids[QStringLiteral("前收款员")], ids[QStringLiteral("前收款员")]});

        ASSERT_EQ(cs::Migrate(dm), cs::LatestSchemaVersion());
        ASSERT_GT(cs::LatestSchemaVersion(), kBefore);
    }
    Tdm dm(config_, QStringLiteral("upgraded_read"));
    EXPECT_EQ(cs::Scalar(dm, QStringLiteral("select count(*) from sys_qxb where qxmc in ('fkdcx', 'fkdxg', 'txzzcx', 'txzzxg')")).toInt(), 4);
    EXPECT_EQ(cs::Scalar(dm, QStringLiteral("select mkmc || '/' || zymc || '/' || djlx from sys_qxb where qxmc = 'txzzxg'")).toString(),
              QStringLiteral("财务管理/提现或转账修改/33"));

    const auto moneyRights = [&](const QString& name) {
        Tkh_yhyinfo op(dm);
        EXPECT_TRUE(op.LoadById(ids.value(name)));
        QStringList held;
        for (const char* code : {"fkdcx", "fkdxg", "txzzcx", "txzzxg"})
            if (op.right(QString::fromLatin1(code)))
                held << QString::fromLatin1(code);
        return held.join(QLatin1Char(' '));
    };
    EXPECT_EQ(moneyRights(QStringLiteral("管理员")), QStringLiteral("fkdcx fkdxg txzzcx txzzxg"));
    EXPECT_EQ(moneyRights(QStringLiteral("收款员")), QStringLiteral("fkdcx fkdxg txzzcx txzzxg"));
    EXPECT_EQ(moneyRights(QStringLiteral("查账员")), QStringLiteral("fkdcx txzzcx"));
    EXPECT_EQ(moneyRights(QStringLiteral("仓管员")), QString());
    EXPECT_EQ(moneyRights(QStringLiteral("前收款员")), QString());
    // Rows are granted where they were and added where missing, never twice.
    EXPECT_EQ(cs::Scalar(dm,
                         QStringLiteral("select count(*) from (select ryid, qxmc from SYS_CZYQXB where qxmc in ('fkdcx', 'fkdxg', 'txzzcx', 'txzzxg')"
                                        " group by ryid, qxmc having count(*) > 1) t"))
                  .toInt(),
              0);
}

CS_ON_EVERY_BACKEND(MoneyRightsMigrationTest);
