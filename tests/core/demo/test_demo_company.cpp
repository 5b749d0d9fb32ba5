// The demo company: what it holds, its operators and their rights, that it
// is the same on every run, and that it never touches a company with data.
#include "db/Sql.h"
#include "demo/DemoCompany.h"
#include "entities/Tkh_yhyinfo.h"
#include "frame/Errors.h"
#include "frame/Operators.h"
#include "frame/RightCatalogue.h"
#include "frame/tdblink.h"
#include "inventory/Items.h"
#include "parties/Parties.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <functional>

using namespace cs::test;

class DemoCompanyTest : public CompanyTest {
protected:
    int count(const QString& sql) { return cs::Scalar(dm(), sql).toInt(); }
    static QStringList column(Tdm& dm, const QString& sql)
    {
        QStringList values;
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        cs::Exec(q, sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            values << row.join(QLatin1Char('|'));
        }
        return values;
    }
    // Everything the demo writes, row by row.
    static QStringList contents(Tdm& dm)
    {
        return column(dm, QStringLiteral("select CK_NO, CK_MC from jc_ckinfo order by ID"))
            + column(dm, QStringLiteral("select ZDLX, SVALUE from JC_QTLX order by ID"))
            + column(dm, QStringLiteral("select crlx, djlb from JC_QTCRLX order by id"))
            + column(dm, QStringLiteral("select ID, value1, defvalue from sys_xtcs order by ID"))
            + column(dm, QStringLiteral("select dw_no, dw_mc, dw_lxr, dw_lxdh, dw_sjhm, dw_khdz, dw_bcbm from jc_dwinfo order by ID"))
            + column(dm, QStringLiteral("select WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW, wp_cgdj, WP_LSJG, wp_aqkc, wp_ckid, wp_dwid, WP_CCBM"
                                        " from jc_wpinfo order by ID"))
            + column(dm, QStringLiteral("select kh_no, kh_xm, kh_ps from kh_yhyinfo order by autoid"))
            + column(dm, QStringLiteral("select ryid, qxmc, qxzt from SYS_CZYQXB order by autoid"));
    }
};

TEST_P(DemoCompanyTest, FillsANewCompanyThroughTheRules)
{
    const cs::DemoSummary s = cs::CreateDemoCompany(dm());
    EXPECT_EQ(column(dm(), QStringLiteral("select CK_NO from jc_ckinfo order by CK_NO")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(column(dm(), QStringLiteral("select SVALUE from JC_QTLX where ZDLX = '计量单位' order by ID")),
              QString::fromUtf8("个 台 箱 米 千克 套").split(QLatin1Char(' ')));
    EXPECT_GE(count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '采购员'")), 2);
    EXPECT_EQ(column(dm(), QStringLiteral("select djlb from JC_QTCRLX order by djlb")), (QStringList{QStringLiteral("C"), QStringLiteral("R")}));

    // Items: three levels, leaves only at the third, marks and sub-item counts as the rules keep them.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ <> '*'")), 60);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ <> '*' and WP_CS <> 3")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ = '*'")), 17);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ = '*' and WP_CS = 1")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo c where WP_SFXJ = '*'"
                                   " and WP_XJCS <> (select count(*) from jc_wpinfo x where x.WP_SJBM = c.WP_CCBM)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(distinct WP_NO) from jc_wpinfo")), 77);
    // Every leaf is ready for documents: a unit of the list, a margin, its
    // warehouse, a supplier and a buyer.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo i where WP_SFXJ <> '*' and not ("
                                   " i.wp_cgdj > 0 and i.WP_LSJG > i.wp_cgdj and i.WP_CBJG = i.wp_cgdj"
                                   " and i.WP_JLDW in (select SVALUE from JC_QTLX where ZDLX = '计量单位')"
                                   " and i.wp_cgy in (select SVALUE from JC_QTLX where ZDLX = '采购员')"
                                   " and i.wp_ckid in (select ID from jc_ckinfo)"
                                   " and i.wp_dwid in (select ID from jc_dwinfo where dw_lx = 'G' and dw_SFXJ <> '*'))")),
              0);
    const int withSafetyStock = count(QStringLiteral("select count(*) from jc_wpinfo where wp_aqkc > 0"));
    EXPECT_GT(withSafetyStock, 0);
    EXPECT_LT(withSafetyStock, 60);

    // Parties: categories of one kind each; option 22 kept them apart from regions and items.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_lx = 'K' and dw_SFXJ <> '*'")), 20);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_lx = 'G' and dw_SFXJ <> '*'")), 10);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ = '*'")), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ <> '*' and dw_sjbm = '00000'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo p join jc_dwinfo c on c.dw_sjbm = p.dw_bcbm where p.dw_lx <> c.dw_lx")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ <> '*' and (dw_lxr = '' or dw_lxdh = '' or dw_khdz = '')")), 0);
    EXPECT_TRUE(dm().link().option(22));
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '区域'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC in (select dw_mc from jc_dwinfo)")), 0);

    // The summary tells what is there.
    EXPECT_EQ(s.warehouses, 3);
    EXPECT_EQ(s.items, 60);
    EXPECT_EQ(s.itemCategories, 17);
    EXPECT_EQ(s.customers, 20);
    EXPECT_EQ(s.suppliers, 10);
    EXPECT_EQ(s.partyCategories, 6);
    EXPECT_EQ(s.inOutTypes, 2);
    ASSERT_EQ(s.operators.size(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kh_yhyinfo")), 2);
}

TEST_P(DemoCompanyTest, OperatorsLogInWithTheirPasswordsAndRights)
{
    const cs::DemoSummary s = cs::CreateDemoCompany(dm());
    EXPECT_EQ(s.operators[0].name + s.operators[0].password, QStringLiteral("管理员admin"));
    EXPECT_EQ(s.operators[1].name + s.operators[1].password, QStringLiteral("王小明1234"));

    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("管理员"), QString()));
    auto admin = cs::Authenticate(dm(), QStringLiteral("管理员"), QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    for (const cs::RightCode& r : cs::KnownRights())
        EXPECT_TRUE(admin->right(QString::fromLatin1(r.code))) << r.code;

    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("王小明"), QString()));
    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("王小明"), QStringLiteral("admin")));
    auto clerk = cs::Authenticate(dm(), QStringLiteral("王小明"), QStringLiteral("1234"));
    ASSERT_TRUE(clerk);
    EXPECT_EQ(clerk->kh_no(), QStringLiteral("01"));
    EXPECT_TRUE(cs::LoginNames(dm()).contains(QStringLiteral("王小明")));

    // Exactly these levels; every other pair stays closed.
    const QHash<QString, int> levels = {
        {QStringLiteral("spzlck"), 1}, {QStringLiteral("dwzlck"), 1},  {QStringLiteral("ckzlck"), 1},
        {QStringLiteral("xsddck"), 2}, {QStringLiteral("xsdck"), 2},   {QStringLiteral("xsthdck"), 2},
        {QStringLiteral("cgrkck"), 2},
    };
    for (const cs::RightPair& p : cs::RightPairs())
        EXPECT_EQ(clerk->level(QString::fromLatin1(p.view)), levels.value(QString::fromLatin1(p.view), 0)) << p.view;
    // Of the rights outside the pairs he has the stock reports only.
    QStringList others;
    for (const cs::RightCode& r : cs::KnownRights())
        if (!cs::PairOf(QString::fromLatin1(r.code)) && clerk->right(QString::fromLatin1(r.code)))
            others << QString::fromLatin1(r.code);
    others.sort();
    EXPECT_EQ(others, (QStringList{QStringLiteral("ckcrhzb"), QStringLiteral("ckpspyhzb"), QStringLiteral("ckqnjxcpb"),
                                   QStringLiteral("kczk"), QStringLiteral("qlb"), QStringLiteral("xnkczkb")}));
}

TEST_P(DemoCompanyTest, TheSameCompanyOnEveryRun)
{
    cs::CreateDemoCompany(dm());
    const cs::ConnectionConfig other = NewCompanyDatabase(backend());
    QStringList second;
    {
        Tdm dm2(other, QStringLiteral("demo2"));
        cs::CreateDemoCompany(dm2);
        second = contents(dm2);
    }
    DropCompanyDatabase(other);
    // Password hashes carry their own salt; the rest matches row by row.
    QStringList first = contents(dm());
    auto withoutHashes = [](QStringList rows) {
        for (QString& r : rows)
            r.remove(QRegularExpression(QStringLiteral("\\$argon2id\\$\\S*")));
        return rows;
    };
    EXPECT_EQ(withoutHashes(first), withoutHashes(second));
}

TEST_P(DemoCompanyTest, NeverTouchesACompanyWithData)
{
    // Each kind of data alone is enough to refuse; nothing is written then.
    const struct {
        const char* what;
        std::function<void()> add, remove;
    } cases[] = {
        {"物品 1 个",
         [&] {
             cs::ItemCard item;
             item.number = QStringLiteral("X1");
             item.name = QStringLiteral("旧物品");
             cs::SaveItem(dm(), item);
         },
         [&] { cs::DeleteItems(dm(), {cs::Scalar(dm(), QStringLiteral("select ID from jc_wpinfo")).toInt()}); }},
        {"单位 1 个",
         [&] {
             cs::PartyCard party;
             party.kind = QStringLiteral("K");
             party.name = QStringLiteral("老客户");
             cs::SavePartyCard(dm(), party, {});
         },
         [&] {
             // With option 22 off the party brought an item named after it.
             cs::DeleteParty(dm(), cs::Scalar(dm(), QStringLiteral("select ID from jc_dwinfo")).toInt());
             cs::DeleteItems(dm(), {cs::Scalar(dm(), QStringLiteral("select ID from jc_wpinfo")).toInt()});
         }},
        {"管理员已设密码",
         [&] {
             auto admin = cs::Authenticate(dm(), QStringLiteral("管理员"), QString());
             cs::ChangePassword(dm(), *admin, admin->kh_xm(), QString(), QStringLiteral("secret"), QStringLiteral("secret"));
         },
         [&] {
             auto admin = cs::Authenticate(dm(), QStringLiteral("管理员"), QStringLiteral("secret"));
             cs::ChangePassword(dm(), *admin, admin->kh_xm(), QStringLiteral("secret"), QString(), QString());
         }},
    };
    for (const auto& c : cases) {
        c.add();
        const QStringList before = contents(dm());
        const QString error = ErrorOf([&] { cs::CreateDemoCompany(dm()); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("错误:"))) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.what))) << error.toStdString();
        EXPECT_EQ(contents(dm()), before) << c.what;
        c.remove();
    }

    // A demo company is data too: a second run changes nothing.
    cs::CreateDemoCompany(dm());
    const QStringList demo = contents(dm());
    EXPECT_FALSE(ErrorOf([&] { cs::CreateDemoCompany(dm()); }).isEmpty());
    EXPECT_EQ(contents(dm()), demo);
}

TEST_P(DemoCompanyTest, AFailureLeavesTheCompanyAsItWas)
{
    // The items' stock limits cannot be written: the parties, the warehouses
    // and option 22 are undone with them, in the database and in the loaded copy.
    cs::Exec(dm(), QStringLiteral("drop table jc_kcsx"));
    const QStringList before = contents(dm());
    EXPECT_FALSE(ErrorOf([&] { cs::CreateDemoCompany(dm()); }).isEmpty());
    EXPECT_EQ(contents(dm()), before);
    EXPECT_FALSE(dm().link().option(22));
}

CS_ON_EVERY_BACKEND(DemoCompanyTest);
