// The demo company: what it holds, its operators and their rights, its
// posted history and that it is consistent, that it is the same on every
// run, and that it never touches a company with data.
#include "core/db/Sql.h"
#include "core/demo/DemoCompany.h"
#include "core/entities/RightCatalogue.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/Items.h"
#include "core/inventory/StockAndCost.h"
#include "core/money/LedgerQueries.h"
#include "core/parties/Parties.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderCommands.h"
#include "support/CompanyCheck.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

using namespace cs::test;

class DemoCompanyTest : public CompanyTest {
protected:
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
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
            + column(dm,
                     QStringLiteral("select WP_NO, WP_MC, WP_XH, WP_GG, WP_JLDW, wp_cgdj, WP_LSJG, wp_aqkc, wp_ckid, wp_dwid, WP_CCBM"
                                    ", wp_qy from jc_wpinfo order by ID"))
            + column(dm, QStringLiteral("select kh_no, kh_xm, kh_ps from kh_yhyinfo order by autoid"))
            + column(dm, QStringLiteral("select ryid, qxmc, qxzt from SYS_CZYQXB order by autoid"))
            + column(dm,
                     QStringLiteral(
                         "select ID, DJLX, DJRQ, DWID, djbh, ckid, sfje, zhje, sh, zdr, jsr, skqk, crlx, bz from dbjl order by ID"))
            + column(dm,
                     QStringLiteral("select autoid, sub_id, sub_wpid, sub_ckid, sub_wpsl, sub_wpdj, sub_wpje, sub_bhsdj, sub_zkl, sub_cbj,"
                                    " sub_blxh, sub_sh, sub_thsl, sub_ddid, sub_ddsubid, sub_xsddsubid from dbjlsub order by autoid"))
            + column(dm, QStringLiteral("select DJLX, DJID, DWID, ZJJE, JSJE from zw_zwjl order by AUTOID"))
            + column(dm, QStringLiteral("select ID, DJLX, DWID, DJBH, DJRQ, jhrq, SHR, shzt, DJZT from xs_dd order by ID"))
            + column(
                   dm,
                   QStringLiteral("select AUTOID, SUB_FID, SUB_WPID, SUB_DDSL, SUB_WPDJ, SUB_FHSL, sub_jssl from xs_ddsub order by AUTOID"))
            + column(dm, QStringLiteral("select dwid, wpid, djrq, zqdj, zkl, wpdj, khlb, ly from jc_khwpzl order by id"))
            + column(dm, QStringLiteral("select js_tb, js_hm from xt_js order by js_tb"));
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
    EXPECT_EQ(column(dm(), QStringLiteral("select djlb from JC_QTCRLX order by djlb")),
              (QStringList{QStringLiteral("C"), QStringLiteral("R")}));

    // Items: three levels, leaves only at the third, marks and sub-item counts as the rules keep them.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ <> '*'")), 60);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ <> '*' and WP_CS <> 3")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ = '*'")), 17);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SFXJ = '*' and WP_CS = 1")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo c where WP_SFXJ = '*'"
                                   " and WP_XJCS <> (select count(*) from jc_wpinfo x where x.WP_SJBM = c.WP_CCBM)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(distinct WP_NO) from jc_wpinfo")), 77);
    // Each item is held for its supplier, so the purchase screens offer it for that party.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo i where WP_SFXJ <> '*'"
                                   " and coalesce(wp_qy, '') <> (select dw_mc from jc_dwinfo where ID = i.wp_dwid)")),
              0);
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

    // Parties: categories of one kind each; option 22 kept them apart from regions and
    // items, so the only regions are those of the suppliers' items.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_lx = 'K' and dw_SFXJ <> '*'")), 20);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_lx = 'G' and dw_SFXJ <> '*'")), 10);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ = '*'")), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ <> '*' and dw_sjbm = '00000'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo p join jc_dwinfo c on c.dw_sjbm = p.dw_bcbm where p.dw_lx <> c.dw_lx")),
              0);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from jc_dwinfo where dw_SFXJ <> '*' and (dw_lxr = '' or dw_lxdh = '' or dw_khdz = '')")), 0);
    EXPECT_TRUE(tdblink::of(dm()).option(cs::Option::PartyCouplingOff));
    EXPECT_EQ(column(dm(), QStringLiteral("select SVALUE from JC_QTLX where ZDLX = '区域' order by SVALUE")),
              column(dm(), QStringLiteral("select dw_mc from jc_dwinfo where dw_lx = 'G' and dw_SFXJ <> '*' order by dw_mc")));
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
        {QStringLiteral("spzlck"), 1}, {QStringLiteral("dwzlck"), 1},  {QStringLiteral("ckzlck"), 1}, {QStringLiteral("xsddck"), 2},
        {QStringLiteral("xsdck"), 2},  {QStringLiteral("xsthdck"), 2}, {QStringLiteral("cgrkck"), 2},
    };
    for (const cs::RightPair& p : cs::RightPairs())
        EXPECT_EQ(clerk->level(QString::fromLatin1(p.view)), levels.value(QString::fromLatin1(p.view), 0)) << p.view;
    // Of the rights outside the pairs he has the stock reports only.
    QStringList others;
    for (const cs::RightCode& r : cs::KnownRights())
        if (!cs::PairOf(QString::fromLatin1(r.code)) && clerk->right(QString::fromLatin1(r.code)))
            others << QString::fromLatin1(r.code);
    others.sort();
    EXPECT_EQ(others,
              (QStringList{QStringLiteral("ckcrhzb"), QStringLiteral("ckpspyhzb"), QStringLiteral("ckqnjxcpb"), QStringLiteral("kczk"),
                           QStringLiteral("qlb"), QStringLiteral("xnkczkb")}));
}

TEST_P(DemoCompanyTest, PostsThreeMonthsOfConsistentHistory)
{
    const QString sessionBefore = cs::CurrentSession().operatorName;
    const cs::DemoHistorySummary h = cs::CreateDemoCompany(dm()).history;
    EXPECT_EQ(cs::CurrentSession().operatorName, sessionBefore);

    // The summary counts what is stored: posted documents by type, drafts, approved orders.
    const auto posted = [&](int type) { return count(QStringLiteral("select count(*) from dbjl where sh = 1 and DJLX = %1").arg(type)); };
    EXPECT_GE(h.purchaseReceipts, 10);
    EXPECT_GE(h.deliveries, 20);
    const std::pair<int, int> byType[]
        = {{11, h.purchaseReceipts}, {12, h.purchaseReturns}, {13, h.otherReceipts}, {21, h.deliveries}, {22, h.salesReturns}};
    for (const auto& [type, n] : byType)
        EXPECT_EQ(posted(type), n) << type;
    EXPECT_EQ(h.purchaseReturns + h.salesReturns + h.otherReceipts, 3);
    EXPECT_EQ(h.drafts, 2);
    EXPECT_EQ(column(dm(), QStringLiteral("select DJLX from dbjl where sh = 0 order by DJLX")),
              (QStringList{QStringLiteral("11"), QStringLiteral("21")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub l join dbjl d on d.ID = l.sub_id where l.sub_sh <> d.sh")), 0);

    // Within the last 90 days: posted before today, the drafts today.
    const QDate today = TWEXTOOL(dm()).ServerDate();
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where sh = 1 and (DJRQ < ? or DJRQ >= ?)"), {today.addDays(-90), today}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where sh = 0 and DJRQ <> ?"), {today}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where DJRQ = ?"), {today.addDays(-90)}), 1); // the first opening receipt

    // Every document and order is numbered by its own day; prices and amounts to the fen.
    for (const char* sql : {"select djbh, DJRQ from dbjl", "select DJBH, DJRQ from xs_dd"}) {
        cs::DataSet rows;
        TWEXTOOL(dm()).OpenSql(rows, QString::fromLatin1(sql));
        ASSERT_GT(rows.recordCount(), 0) << sql;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QDate day = QDate::fromString(rows.value(r, 1).toString().left(10), Qt::ISODate);
            EXPECT_TRUE(rows.value(r, 0).toString().contains(day.toString(QStringLiteral("yyyyMMdd"))))
                << rows.value(r, 0).toString().toStdString() << " " << day.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(tdblink::of(dm()).priceMask(), QStringLiteral("0.00"));
    EXPECT_EQ(tdblink::of(dm()).amountMask(), QStringLiteral("0.00"));

    // Stock never below zero, in any warehouse or overall; every warehouse holds goods.
    const QStringList items = column(dm(), QStringLiteral("select ID from jc_wpinfo where WP_SFXJ <> '*' order by ID"));
    const QStringList warehouses = column(dm(), QStringLiteral("select ID from jc_ckinfo order by ID"));
    QHash<QString, double> perWarehouse;
    for (const QString& item : items)
        for (const QString& w : QStringList{QStringLiteral("0")} + warehouses) {
            const double onHand = cs::StockQuantity(dm(), w.toInt(), item.toInt());
            EXPECT_GE(onHand, 0) << "item " << item.toStdString() << " warehouse " << w.toStdString();
            perWarehouse[w] += onHand;
        }
    for (const QString& w : warehouses)
        EXPECT_GT(perWarehouse.value(w), 0) << w.toStdString();
    // Sales lines carry the moving average cost.
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_sh = 1 and sub_djlx = 21 and not sub_cbj > 0")), 0);

    // Ledger: a posted 11/12/21/22 leaves one row of its unpaid remainder on the
    // side its type owes, none when settled at once; drafts leave nothing.
    const QStringList docs
        = column(dm(), QStringLiteral("select ID, DJLX, zhje - yhje - sfje, sh from dbjl where DJLX in (11, 12, 21, 22)"));
    int settled = 0, open = 0;
    for (const QString& d : docs) {
        const QStringList f = d.split(QLatin1Char('|'));
        const int id = f[0].toInt(), type = f[1].toInt();
        const double remainder = f[2].toDouble();
        const bool isPosted = f[3].toInt() == 1;
        const QStringList rows
            = column(dm(), QStringLiteral("select ZJJE, JSJE from zw_zwjl where DJLX = %1 and DJID = %2").arg(type).arg(id));
        if (!isPosted || std::abs(remainder) < 0.00005) {
            EXPECT_TRUE(rows.isEmpty()) << "document " << id;
            settled += isPosted;
            continue;
        }
        ++open;
        ASSERT_EQ(rows.size(), 1) << "document " << id;
        const QStringList amounts = rows.front().split(QLatin1Char('|'));
        const bool owedToUs = type == 21 || type == 12;
        EXPECT_NEAR(amounts[owedToUs ? 0 : 1].toDouble(), remainder, 0.00005) << "document " << id;
        EXPECT_NEAR(amounts[owedToUs ? 1 : 0].toDouble(), 0, 0.00005) << "document " << id;
    }
    EXPECT_GT(settled, 0);
    EXPECT_GT(open, 0);
    // Receipts and payments (kinds 31, 32) settle parties after the history: their rows are counted apart.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where DJLX not in (31, 32)")), open);
    EXPECT_GT(cs::ReceivableTotal(dm()), 0);
    EXPECT_GT(cs::PayableTotal(dm()), 0);
    // Statement journals: one row per posted line of a sale or purchase document.
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where djlx <> 31")),
              count(QStringLiteral("select count(*) from dbjlsub where sub_sh = 1 and sub_djlx in (21, 22)")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl1 where djlx <> 32")),
              count(QStringLiteral("select count(*) from dbjlsub where sub_sh = 1 and sub_djlx in (11, 12)")));

    // The sales return names its delivery line, which counts it as returned.
    const QStringList returned
        = column(dm(),
                 QStringLiteral("select r.sub_wpsl, d.sub_thsl, d.sub_wpsl, d.sub_id, r.sub_ddid, d.sub_wpid, r.sub_wpid"
                                " from dbjlsub r join dbjlsub d on d.autoid = r.sub_xsddsubid"
                                " where r.sub_djlx = 22 and d.sub_djlx = 21"));
    ASSERT_EQ(returned.size(), 1);
    const QStringList r = returned.front().split(QLatin1Char('|'));
    EXPECT_DOUBLE_EQ(r[0].toDouble(), r[1].toDouble());
    EXPECT_LT(r[1].toDouble(), r[2].toDouble());
    EXPECT_EQ(r[3], r[4]);
    EXPECT_EQ(r[5], r[6]);

    // Orders: approved by the administrator, entered by the clerk. The first
    // sales order is partly delivered, the second not yet, the purchase order in full.
    EXPECT_EQ(h.salesOrders, 2);
    EXPECT_EQ(h.purchaseOrders, 1);
    EXPECT_EQ(column(dm(), QStringLiteral("select DJLX, shzt, SHR, ZDR from xs_dd order by ID")),
              (QStringList{QStringLiteral("2|1|管理员|王小明"), QStringLiteral("1|1|管理员|王小明"), QStringLiteral("1|1|管理员|王小明")}));
    const QStringList orderIds = column(dm(), QStringLiteral("select ID from xs_dd order by ID"));
    const auto sums = [&](int orderId) {
        double ordered = 0, delivered = 0, outstanding = 0;
        for (const cs::OrderLine& l : cs::LoadOrder(dm(), orderId).lines) {
            EXPECT_DOUBLE_EQ(l.outstanding, std::max(0.0, l.quantity - l.delivered + l.returned));
            EXPECT_DOUBLE_EQ(l.postedDelivered, l.delivered);
            ordered += l.quantity;
            delivered += l.delivered;
            outstanding += l.outstanding;
        }
        return std::array<double, 3>{ordered, delivered, outstanding};
    };
    const auto purchase = sums(orderIds[0].toInt()), partly = sums(orderIds[1].toInt()), untouched = sums(orderIds[2].toInt());
    EXPECT_EQ(purchase[1], purchase[0]);
    EXPECT_EQ(purchase[2], 0);
    EXPECT_EQ(cs::LoadOrder(dm(), orderIds[0].toInt()).header.completed, 1);
    EXPECT_GT(partly[1], 0);
    EXPECT_GT(partly[2], 0);
    EXPECT_EQ(partly[1] + partly[2], partly[0]);
    EXPECT_EQ(cs::LoadOrder(dm(), orderIds[1].toInt()).header.completed, 0);
    EXPECT_EQ(untouched[1], 0);
    EXPECT_EQ(untouched[2], untouched[0]);

    // Prices: posting wrote customer and supplier records; two are agreed by hand,
    // and today's draft delivery takes their float.
    EXPECT_GT(count(QStringLiteral("select count(*) from jc_khwpzl where khlb = 'K' and ly = '自动'")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from jc_khwpzl where khlb = 'G' and ly = '自动'")), 0);
    EXPECT_EQ(h.manualPrices, 2);
    const auto triples = [&](const QString& sql) {
        std::vector<std::tuple<int, int, double>> result;
        for (const QString& row : column(dm(), sql)) {
            const QStringList f = row.split(QLatin1Char('|'));
            result.emplace_back(f[0].toInt(), f[1].toInt(), f[2].toDouble());
        }
        return result;
    };
    const auto agreed = triples(QStringLiteral("select dwid, wpid, zkl from jc_khwpzl where ly = '手动' order by wpid"));
    ASSERT_EQ(agreed.size(), 2u);
    EXPECT_EQ(std::get<2>(agreed[0]), -5);
    EXPECT_EQ(triples(QStringLiteral("select d.DWID, l.sub_wpid, l.sub_zkl from dbjlsub l join dbjl d on d.ID = l.sub_id"
                                     " where d.sh = 0 and d.DJLX = 21 order by l.sub_wpid")),
              agreed);
    ExpectCompanyChecksClean(dm());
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
    EXPECT_FALSE(tdblink::of(dm()).option(cs::Option::PartyCouplingOff));
}

CS_ON_EVERY_BACKEND(DemoCompanyTest);

// The demo's money: posted receipts, payments and a transfer whose ledger rows
// add up to each account's balance, and one receipt left for the pending list.
TEST_P(DemoCompanyTest, SettlesPartOfTheHistoryThroughTheAccounts)
{
    const cs::DemoSettlementSummary s = cs::CreateDemoCompany(dm()).settlements;
    EXPECT_EQ(s.accounts, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfd where SH = 1 and DJLX = 31")), s.receipts);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfd where SH = 1 and DJLX = 32")), s.payments);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ql_txzz where SH = 1")), s.transfers);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfd where SH = 0")), s.drafts);
    EXPECT_GE(s.receipts, 2);
    EXPECT_GE(s.payments, 2);
    // One ledger row per posted line, two per transfer, one opening row per account.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl")),
              count(QStringLiteral("select count(*) from sfdsub l join sfd h on h.ID = l.sub_fid where h.SH = 1")) + 2 * s.transfers + 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where DJLX in (31, 32)")), s.receipts + s.payments);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where djlx = 31")), s.receipts);
    // Receipts lower what customers owe, and no settled customer is driven below zero.
    EXPECT_EQ(count(QStringLiteral("select count(*) from (select l.DWID from zw_zwjl l join jc_dwinfo d on d.ID = l.DWID"
                                   " where d.dw_lx = 'K' group by l.DWID having sum(l.ZJJE - l.JSJE) < 0) x")),
              0);
}
