// Value lists with the accounts that mirror the list "收付账户", the account
// delete checks, and the currency rules on codes in use.
#include "core/db/Schema.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_BB.h"
#include "core/entities/TJC_ZKINFO.h"
#include "core/base/Errors.h"
#include "core/inventory/ValueListCommands.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <functional>

using namespace cs::test;

namespace {

const QString kAccounts = QStringLiteral("收付账户");

} // namespace

class ValueListTest : public CompanyTest {
protected:
    // "ID name kind" of every account, by ID.
    QStringList accounts()
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select ID, zk_mc, zk_lx from jc_zkinfo order by ID"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString().trimmed());
        return out;
    }
    QStringList values(const QString& list)
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select SVALUE from JC_QTLX where ZDLX = ? order by ID"), {list});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(ValueListTest, AccountValuesCreateRenameAndDeleteTheirAccount)
{
    cs::Exec(dm(), QStringLiteral("insert into jc_zkinfo (ID, zk_mc, zk_lx) values (5, '工商银行', 'Y')"));

    const int cash = cs::SaveValueListEntry(dm(), {0, kAccounts, QStringLiteral("现金")});
    EXPECT_EQ(accounts(), (QStringList{QStringLiteral("5 工商银行 Y"), QStringLiteral("6 现金 Y")}));

    // A rename renames the account of the old name and keeps its key.
    cs::SaveValueListEntry(dm(), {cash, kAccounts, QStringLiteral("现金柜")});
    EXPECT_EQ(accounts(), (QStringList{QStringLiteral("5 工商银行 Y"), QStringLiteral("6 现金柜 Y")}));
    // Saved unchanged: nothing happens to the accounts.
    cs::SaveValueListEntry(dm(), {cash, kAccounts, QStringLiteral("现金柜")});
    EXPECT_EQ(accounts().size(), 2);

    // No account of the old name: the rename makes one.
    cs::Exec(dm(), QStringLiteral("delete from jc_zkinfo where ID = 6"));
    cs::SaveValueListEntry(dm(), {cash, kAccounts, QStringLiteral("备用金")});
    EXPECT_EQ(accounts(), (QStringList{QStringLiteral("5 工商银行 Y"), QStringLiteral("6 备用金 Y")}));
    EXPECT_EQ(values(kAccounts), QStringList{QStringLiteral("备用金")});

    cs::DeleteValueListEntry(dm(), cash);
    EXPECT_EQ(accounts(), QStringList{QStringLiteral("5 工商银行 Y")});
    EXPECT_TRUE(values(kAccounts).isEmpty());
}

TEST_P(ValueListTest, OtherListsTouchNoAccount)
{
    const int unit = cs::SaveValueListEntry(dm(), {0, QStringLiteral("计量单位"), QStringLiteral("现金")});
    cs::SaveValueListEntry(dm(), {0, QStringLiteral("区域"), QStringLiteral("华东")});
    cs::SaveValueListEntry(dm(), {unit, QStringLiteral("计量单位"), QStringLiteral("箱")});
    EXPECT_EQ(values(QStringLiteral("计量单位")), QStringList{QStringLiteral("箱")});
    EXPECT_TRUE(accounts().isEmpty());

    // A unit named like an account leaves the account alone when deleted.
    cs::SaveValueListEntry(dm(), {0, kAccounts, QStringLiteral("箱")});
    cs::DeleteValueListEntry(dm(), unit);
    EXPECT_EQ(accounts(), QStringList{QStringLiteral("1 箱 Y")});
}

TEST_P(ValueListTest, AccountInUseKeepsItsValue)
{
    ensureTable(QStringLiteral("dbjl"), QStringLiteral("create table dbjl (id integer primary key, zkid integer, bbfh varchar(10))"));
    ensureTable(QStringLiteral("QL_TXZZ"), QStringLiteral("create table QL_TXZZ (ID integer primary key, FZKID integer, SZKID integer)"));
    const int bank = cs::SaveValueListEntry(dm(), {0, kAccounts, QStringLiteral("建设银行")});
    const int cash = cs::SaveValueListEntry(dm(), {0, kAccounts, QStringLiteral("现金")});
    cs::Exec(dm(), QStringLiteral("insert into dbjl (id, zkid) values (1, 1)"));
    cs::Exec(dm(), QStringLiteral("insert into QL_TXZZ (ID, FZKID, SZKID) values (1, 1, 2)"));

    // The account's check refuses, and the value's delete is rolled back with it.
    EXPECT_EQ(ErrorOf([&] { cs::DeleteValueListEntry(dm(), bank); }), ErrorText(QStringLiteral("已经有发生的记录，做不能删除!!!")));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteValueListEntry(dm(), cash); }), ErrorText(QStringLiteral("已经在转账提现单中发生，故不能删除")));
    EXPECT_EQ(values(kAccounts), (QStringList{QStringLiteral("建设银行"), QStringLiteral("现金")}));
    EXPECT_EQ(accounts().size(), 2);

    cs::Exec(dm(), QStringLiteral("delete from QL_TXZZ"));
    cs::DeleteValueListEntry(dm(), cash);
    EXPECT_EQ(accounts(), QStringList{QStringLiteral("1 建设银行 Y")});
}

CS_ON_EVERY_BACKEND(ValueListTest);

// Currencies live beside the value lists: small master rows that documents
// refer to by code.
class ValueListCurrencyTest : public ValueListTest {
protected:
    void SetUp() override
    {
        ValueListTest::SetUp();
        if (IsSkipped())
            return;
        ensureTable(QStringLiteral("xs_dd"), QStringLiteral("create table xs_dd (id integer primary key, bbfh varchar(10))"));
        ensureTable(QStringLiteral("dbjl"), QStringLiteral("create table dbjl (id integer primary key, zkid integer, bbfh varchar(10))"));
    }
    int addCurrency(const QString& code, double rate)
    {
        TJC_BB c(dm());
        c.setBBFH(code);
        c.setBBMC(code);
        c.sethl(rate);
        c.Save();
        return c.ID();
    }
    // Runs one change on a loaded currency in its own transaction.
    QString change(int id, const std::function<void(TJC_BB&)>& f)
    {
        return ErrorOf([&] {
            cs::TransactionGuard guard(dm());
            TJC_BB c(dm());
            c.LoadById(id);
            f(c);
            guard.commit();
        });
    }
};

TEST_P(ValueListCurrencyTest, CodeInUseCanNeitherChangeNorGo)
{
    const int usd = addCurrency(QStringLiteral("USD"), 7.1234);
    const int hkd = addCurrency(QStringLiteral("HKD"), 0.91);
    EXPECT_EQ(usd, 2); // after the shipped RMB
    cs::Exec(dm(), QStringLiteral("insert into xs_dd (id, bbfh) values (1, 'USD')"));
    cs::Exec(dm(), QStringLiteral("insert into dbjl (id, bbfh) values (1, 'HKD')"));

    const auto recode = [](const char* code) {
        return [=](TJC_BB& c) {
            c.setBBFH(QString::fromLatin1(code));
            c.Save();
        };
    };
    const auto drop = [](TJC_BB& c) { c.Delete(); };
    EXPECT_EQ(change(usd, recode("US$")), ErrorText(QStringLiteral("币别代号已经发生了，故不能更改")));
    EXPECT_EQ(change(hkd, recode("HK$")), ErrorText(QStringLiteral("在业务单据中已经发生了，故不能更改")));
    EXPECT_EQ(change(usd, drop), ErrorText(QStringLiteral("此币别已经发生了，故不能删除")));
    EXPECT_EQ(change(hkd, drop), ErrorText(QStringLiteral("此单据中已经发生了，故不能删除")));

    // The name and the rate may always change; the code stays as it was.
    EXPECT_EQ(change(usd,
                     [](TJC_BB& c) {
                         c.setBBMC(QStringLiteral("美元"));
                         c.sethl(7.2);
                         c.Save();
                     }),
              QString());
    TJC_BB c(dm());
    ASSERT_TRUE(c.LoadById(usd));
    EXPECT_EQ(c.BBFH(), QStringLiteral("USD"));
    EXPECT_EQ(c.BBMC(), QStringLiteral("美元"));
    EXPECT_DOUBLE_EQ(c.hl(), 7.2);

    // An unused code may change, and the currency may go.
    const int eur = addCurrency(QStringLiteral("EUR"), 7.8);
    EXPECT_EQ(change(eur, recode("EU")), QString());
    EXPECT_EQ(change(eur, drop), QString());
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from JC_BB")).toInt(), 3);
}

CS_ON_EVERY_BACKEND(ValueListCurrencyTest);
