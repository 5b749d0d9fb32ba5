// What the party screens read: the list at a level under the operator's list
// restriction, the pick dialog's search, the restriction picker's top level
// and a party's item texts.
#include "core/db/Sql.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/parties/PartyQueries.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"
#include "support/DataSetColumn.h"
#include "support/TestOperator.h"

using namespace cs::test;

namespace {

QStringList names(const cs::DataSet& rows) { return ColumnOf(rows, QStringLiteral("dw_mc")); }

} // namespace

class PartyQueryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (!dm_)
            return;
        // id, number, name, kind, parent, code, mark, contact, mnemonic, shared, stopped
        const QVariantList parties[] = {
            {1, "K1", "华东", "K", "00000", "00001", "*", "", "hd", 0, 0},
            {2, "K11", "上海甲", "K", "00001", "0000100001", "", "Wang", "shj", 0, 0},
            {3, "K2", "北京乙", "K", "00000", "00002", "", "", "bjy", 0, 0},
            {4, "G1", "广州丙", "G", "00000", "00003", "", "wang", "gzb", 0, 0},
            {5, "G2", "深圳丁", "G", "00000", "00004", "", "", "szd", 1, 0},
            {6, "K3", "天津戊", "K", "00000", "00005", "", "", "tjw", 0, 1},
            {7, "G12", "上海供", "G", "00001", "0000100002", "", "", "shg", 0, 0},
        };
        for (const QVariantList& p : parties)
            cs::Exec(dm(),
                     QStringLiteral("insert into jc_dwinfo (ID, dw_no, dw_mc, dw_lx, dw_sjbm, dw_bcbm, dw_SFXJ, dw_lxr, dw_zjm,"
                                    " dw_gkf, dw_tyf) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
    }
};

TEST_P(PartyQueryTest, ListsAndSearches)
{
    // The top level shows one kind; below a category every kind shows.
    EXPECT_EQ(names(cs::PartiesAt(dm(), QStringLiteral("K"), QStringLiteral("00000"), nullptr)), (QStringList{"华东", "北京乙", "天津戊"}));
    EXPECT_EQ(names(cs::PartiesAt(dm(), QStringLiteral("K"), QStringLiteral("00001"), nullptr)), (QStringList{"上海甲", "上海供"}));

    // An operator under list restriction sees the top-level parties granted to him only.
    const int id = MakeOperator(dm(), QStringLiteral("张三"), QStringLiteral("01"));
    RestrictLists(dm(), id);
    cs::AddListRestriction(dm(), id, QStringLiteral("单位"), QStringLiteral("00002"), QStringLiteral("北京乙"), QStringLiteral("00002"), 3);
    Tkh_yhyinfo op(dm());
    op.LoadById(id);
    EXPECT_EQ(names(cs::PartiesAt(dm(), QStringLiteral("K"), QStringLiteral("00000"), &op)), QStringList{"北京乙"});

    // The pick search: contact, name or mnemonic regardless of case; the kind
    // or shared parties; never a category or a stopped party.
    struct Case {
        const char* text;
        const char* kind;
        QStringList expected;
    };
    for (const Case& c : {Case{"WANG", "K", {"上海甲"}}, Case{"wang", "G", {"广州丙"}}, Case{"", "K", {"上海甲", "北京乙", "深圳丁"}},
                          Case{"SZ", "K", {"深圳丁"}}, Case{"天津", "K", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(names(cs::FindPickableParties(dm(), QString::fromUtf8(c.text), QString::fromLatin1(c.kind))), c.expected);
    }
    EXPECT_TRUE(cs::IsPartyCategory(dm(), 1));
    EXPECT_FALSE(cs::IsPartyCategory(dm(), 2));
    EXPECT_FALSE(cs::IsPartyCategory(dm(), 99));

    EXPECT_EQ(names(cs::TopLevelParties(dm())), (QStringList{"华东", "北京乙", "广州丙", "深圳丁", "天津戊"}));
}

TEST_P(PartyQueryTest, ItemTextsOfAParty)
{
    cs::Exec(dm(),
             QStringLiteral("insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM) values (1, 'A1', '螺丝', '00000', '00001'),"
                            " (2, 'A2', '螺母', '00000', '00002')"));
    cs::Exec(dm(), QStringLiteral("insert into JC_DWWP (id, dwid, wpid) values (1, 4, 2), (2, 5, 1)"));
    const cs::DataSet items = cs::PartyItemTexts(dm(), 4);
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value(0, 0).toInt(), 2);
    EXPECT_EQ(items.value(0, 2).toString(), QStringLiteral("螺母"));
}

CS_ON_EVERY_BACKEND(PartyQueryTest);
