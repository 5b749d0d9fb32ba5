// The entity base: load, save, delete, keys and the data-driven field rules.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tbase.h"
#include "core/base/Errors.h"
#include "support/CompanyDb.h"

#include <functional>

using namespace cs::test;

namespace {

// A small party-like table keyed by max + 1, and a line table with an identity key.
#define T_PARTY_COLUMNS(X)                                                                                                                 \
    X(Rw, int, id, Int)                                                                                                                    \
    X(Rw, QString, name, Str)                                                                                                              \
    X(Rw, double, qty, Num)                                                                                                                \
    X(Rw, int, stopped, Bit)                                                                                                               \
    X(Rw, QDate, since, Date)
// The line table's columns: autoid is filled by the database, and partyid holds a t_party id,
// which is what TParty's delete check looks for.
#define T_LINE_COLUMNS(X)                                                                                                                  \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, int, partyid, Int)

// A party entity whose key comes from KeyKind::MaxPlusOne: each insert takes the largest stored id
// plus one, so ids run 1, 2 on an empty table.
class TParty : public Tbase {
public:
    static const cs::TableDef& Def()
    {
        // Built on the first call and shared by every TParty afterwards; the table name matches
        // the create table statement in SetUp.
        static const cs::TableDef def{QStringLiteral("t_party"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne, Columns()};
        return def;
    }
    explicit TParty(Tdm& dm) : Tbase(Def(), dm) {}
    CS_ENTITY_COLUMNS(T_PARTY_COLUMNS)
    // A validating setter, as the classes over rule-bearing tables have.
    void checkName(const QString& v)
    {
        // The table name is upper case here and lower case in checkQty, yet both reach the t_party
        // rule rows. loadedname() is passed so a loaded row's own stored name is not counted as a
        // duplicate (see StringRulesAndUniqueness).
        Validate(QStringLiteral("T_PARTY"), QStringLiteral("name"), v, loadedname());
        // Reached only when Validate returns; a rule that fires throws, so the name is left
        // unchanged.
        setname(v);
    }
    // Validates without setting qty and passes an empty loaded value, so the number rules can be
    // exercised on their own.
    void checkQty(const QString& v) { Validate(QStringLiteral("t_party"), QStringLiteral("qty"), v, QString()); }

protected:
    void beforeDelete() override
    {
        // Any t_line row naming this party makes Delete raise this text, so a party with lines
        // cannot be removed.
        RequireNone(QStringLiteral("t_line"), QStringLiteral("partyid = ?"), QStringLiteral("单位已有明细，不能删除"), {id()});
    }
};

// Keyed by an identity column, so Save reads back the key the database assigned into autoid.
class TLine : public Tbase {
public:
    static const cs::TableDef& Def()
    {
        static const cs::TableDef def{QStringLiteral("t_line"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
        return def;
    }
    explicit TLine(Tdm& dm) : Tbase(Def(), dm) {}
    CS_ENTITY_COLUMNS(T_LINE_COLUMNS)
};

} // namespace

class TbaseTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // When the base set-up has skipped the test, the tables are not created.
        if (IsSkipped())
            return;
        // t_line's key is written as {identity} so that one statement serves both backends.
        cs::RunDdl(dm(),
                   {QStringLiteral("create table t_party (id integer not null primary key, name varchar(40),"
                                   " qty numeric(18,4), stopped smallint not null default 0, since date)"),
                    QStringLiteral("create table t_line (autoid {identity}, partyid integer)")});
    }
    // Inserts through the entity, so the key comes from the max-plus-one rule, and returns that
    // key.
    int addParty(const QString& name, int stopped = 0)
    {
        TParty p(dm());
        p.setname(name);
        p.setstopped(stopped);
        p.Save();
        return p.id();
    }
    // Writes one sys_tbfields row for t_party: a "string" rule targets name and any other type
    // targets qty. isrepeat asks for uniqueness and isyxf switches the row on or off; errinfo and
    // repinfo are the fixed texts the tests expect for a fired rule and for a duplicate.
    void rule(const char* type, const char* verdict, const char* errvalue, int isrepeat = 0, int active = 1)
    {
        cs::Exec(dm(),
                 QStringLiteral(
                     "insert into sys_tbfields (tablename, fieldname, fieldtype, verdict, errvalue, errinfo, isrepeat, isyxf, repinfo)"
                     " values ('t_party', ?, ?, ?, ?, '规则触发', ?, ?, '名称重复')"),
                 {QString::fromLatin1(type == std::string("string") ? "name" : "qty"), QString::fromLatin1(type),
                  QString::fromLatin1(verdict), QString::fromUtf8(errvalue), isrepeat, active});
    }
    // Returns the text of the cs::Error the call throws, or an empty string when the call returns
    // normally; other exceptions pass through.
    static QString fired(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const cs::Error& e) {
            return e.text();
        }
        return {};
    }
};

TEST_P(TbaseTest, SaveInsertsThenLoadUpdatesAndDeletes)
{
    TParty p(dm());
    // A fresh entity reports mode 1 and a loaded one mode 0 (see q below); Save inserts here and
    // updates later in this test.
    EXPECT_EQ(p.mode(), 1);
    p.setname(QStringLiteral("甲公司"));
    p.setqty(12.5);
    p.setsince(QDate(2024, 1, 5));
    p.Save();
    // The table was empty, so the first key is 0 + 1 = 1.
    EXPECT_EQ(p.id(), 1);
    EXPECT_EQ(addParty(QStringLiteral("乙")), 2); // largest key + 1

    TParty q(dm());
    ASSERT_TRUE(q.LoadById(1));
    EXPECT_EQ(q.mode(), 0);
    EXPECT_EQ(q.name(), QStringLiteral("甲公司"));
    EXPECT_DOUBLE_EQ(q.qty(), 12.5);
    EXPECT_EQ(q.since(), QDate(2024, 1, 5)); // a date reads back as a date on both backends
    q.setname(QStringLiteral("甲公司（新）"));
    q.setsince(TWEXTOOL::NullDate());
    q.Save();
    // loadedname keeps the value LoadById read, not the one just saved.
    EXPECT_EQ(q.loadedname(), QStringLiteral("甲公司"));
    // Both rows are counted: row 2 never set since, and row 1 was given NullDate.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party where since is null")).toInt(),
              2); // the null date is stored as NULL
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select name from t_party where id = 1")).toString(), QStringLiteral("甲公司（新）"));

    TParty r(dm());
    ASSERT_TRUE(r.LoadById(1));
    r.Delete();
    // Two rows less the one deleted leaves 1.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party")).toInt(), 1);
}

TEST_P(TbaseTest, AMissingKeyLoadsNothingAndSavesNothing)
{
    addParty(QStringLiteral("甲"));
    TParty p(dm());
    EXPECT_FALSE(p.LoadById(99));
    EXPECT_FALSE(p.loaded());
    EXPECT_TRUE(p.name().isEmpty());
    p.setname(QStringLiteral("幽灵"));
    p.Save();   // an update that changes no row
    p.Delete(); // not loaded: nothing deleted
    // Only the first party remains, and the name given to the unloaded entity reached no row.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party")).toInt(), 1);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party where name = '幽灵'")).toInt(), 0);
}

TEST_P(TbaseTest, IdentityKeysAreReadBack)
{
    TLine a(dm()), b(dm());
    a.setpartyid(1);
    a.Save();
    b.setpartyid(1);
    b.Save();
    EXPECT_GT(a.autoid(), 0);
    // Consecutive inserts into an empty table receive consecutive identity values.
    EXPECT_EQ(b.autoid(), a.autoid() + 1);
}

TEST_P(TbaseTest, DeleteRunsItsChecksAndRollsBackWithTheCaller)
{
    const int id = addParty(QStringLiteral("甲"));
    TLine line(dm());
    line.setpartyid(id);
    line.Save();
    TParty p(dm());
    p.LoadById(id);
    // Every fired text in these tests carries the same prefix before the message.
    EXPECT_EQ(fired([&] { p.Delete(); }), QStringLiteral("错误:单位已有明细，不能删除"));

    // The caller's transaction owns the work: a failure after Save undoes it.
    try {
        // The exception leaves the guard without a commit, so the party saved inside it is undone
        // and only the first party remains.
        cs::TransactionGuard guard(dm());
        addParty(QStringLiteral("乙"));
        Tbase::RaiseError(QStringLiteral("后续失败"));
    } catch (const cs::Error&) {}
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party")).toInt(), 1);
}

TEST_P(TbaseTest, NumberRulesCompareAsText)
{
    struct Case {
        const char* verdict;
        const char* errvalue;
        const char* value;
        bool fires;
    };
    // A rule fires when the trimmed value, compared as text, stands against errvalue as the
    // verdict says: ">" with "100" fires for "99" because '9' > '1', but not for "0500" because
    // '0' < '1'.
    const Case cases[] = {
        {">", "100", "99", true}, // "99" sorts after "100"
        {">", "100", "0500", false}, {">", "100", "100", false}, {">=", "100", "100", true}, {"=", "0", " 0 ", true}, // both sides trimmed
        {"<", "5", "10", true},                               // "10" sorts before "5"
        {"<=", "5", "6", false},     {"<>", "5", "6", false}, // an unknown verdict checks nothing
    };
    for (const auto& c : cases) {
        // One rule row at a time, so each case sees only its own verdict.
        cs::Exec(dm(), QStringLiteral("delete from sys_tbfields"));
        // The fieldtype is integer on qty, the field checkQty names.
        rule("integer", c.verdict, c.errvalue);
        TParty p(dm());
        EXPECT_EQ(!fired([&] { p.checkQty(QString::fromLatin1(c.value)); }).isEmpty(), c.fires)
            << c.value << " " << c.verdict << " " << c.errvalue;
    }
    TParty p(dm());
    // The table still holds the "<>" row from the last case, and that verdict never fires.
    EXPECT_EQ(fired([&] { p.checkQty(QStringLiteral("99")); }), QString()); // last rule was "<>"
    cs::Exec(dm(), QStringLiteral("update sys_tbfields set verdict = '>', errvalue = '100'"));
    EXPECT_EQ(fired([&] { p.checkQty(QStringLiteral("99")); }), QStringLiteral("错误:规则触发")); // rule rows take effect at once
}

TEST_P(TbaseTest, StringRulesAndUniqueness)
{
    // Empty verdict and errvalue on a string rule require a value that is not blank; isrepeat 1
    // adds a uniqueness check of name against the stored rows.
    rule("string", "", "", 1);
    const int first = addParty(QStringLiteral("甲"));
    addParty(QStringLiteral("乙"));
    TParty fresh(dm());
    EXPECT_EQ(fired([&] { fresh.checkName(QStringLiteral("  ")); }), QStringLiteral("错误:规则触发")); // empty after trimming
    EXPECT_EQ(fired([&] { fresh.checkName(QStringLiteral("甲")); }), QStringLiteral("错误:名称重复"));
    EXPECT_EQ(fired([&] { fresh.checkName(QStringLiteral("丙")); }), QString());

    TParty loaded(dm());
    loaded.LoadById(first);
    EXPECT_EQ(fired([&] { loaded.checkName(QStringLiteral("甲")); }), QString()); // its own name
    // For a loaded entity, another row's name still counts as a duplicate.
    EXPECT_EQ(fired([&] { loaded.checkName(QStringLiteral("乙")); }), QStringLiteral("错误:名称重复"));

    // isyxf 0 switches the whole row off.
    cs::Exec(dm(), QStringLiteral("update sys_tbfields set isyxf = 0"));
    EXPECT_EQ(fired([&] { fresh.checkName(QStringLiteral("甲")); }), QString()); // inactive: uniqueness too
}

TEST_P(TbaseTest, DateRuleRequiresADate)
{
    cs::Exec(dm(),
             QStringLiteral("insert into sys_tbfields (tablename, fieldname, fieldtype, errvalue, errinfo, isyxf)"
                            " values ('t_party', 'since', 'datetime', '', '日期不能为空', 1)"));
    TParty p(dm());
    const QString required = QStringLiteral("错误:日期不能为空");
    EXPECT_EQ(fired([&] {
                  // The null date still counts as empty after DateToSqlLiteral, so the datetime
                  // rule fires; a real date below passes.
                  p.Validate(QStringLiteral("t_party"), QStringLiteral("since"), TWEXTOOL::DateToSqlLiteral(TWEXTOOL::NullDate()),
                             QString());
              }),
              required);
    EXPECT_EQ(fired([&] {
                  p.Validate(QStringLiteral("t_party"), QStringLiteral("since"), TWEXTOOL::DateToSqlLiteral(QDate(2024, 1, 5)), QString());
              }),
              QString());
}

TEST_P(TbaseTest, ReferenceRulesHonourTheStopField)
{
    addParty(QStringLiteral("在用"));
    addParty(QStringLiteral("停用"), 1);
    // A reference rule: a partyid value must match t_party.name in a row not marked stopped, or
    // errinfo is raised.
    cs::Exec(dm(),
             QStringLiteral("insert into sys_rtable (tablename, fieldname, rtablename, rfieldname, rstopfield, errinfo, isvalid)"
                            " values ('t_line', 'partyid', 't_party', 'name', 'stopped', '单位不存在或已停用', 1)"));
    TLine line(dm());
    auto check = [&](const char* v) {
        return fired([&] { line.Validate(QStringLiteral("t_line"), QStringLiteral("partyid"), QString::fromUtf8(v), QString()); });
    };
    EXPECT_EQ(check("在用"), QString());
    EXPECT_EQ(check("停用"), QStringLiteral("错误:单位不存在或已停用"));
    EXPECT_EQ(check("没有"), QStringLiteral("错误:单位不存在或已停用"));
    cs::Exec(dm(), QStringLiteral("update sys_rtable set rstopfield = ''"));
    // With no stop field, any matching name passes, stopped or not.
    EXPECT_EQ(check("停用"), QString());
    cs::Exec(dm(), QStringLiteral("update sys_rtable set isvalid = 0"));
    // With isvalid 0 the rule is off, so even a name with no row passes.
    EXPECT_EQ(check("没有"), QString());
}

TEST_P(TbaseTest, NamesFromRuleRowsAreCheckedBeforeUse)
{
    addParty(QStringLiteral("甲"));
    TLine line(dm());
    // A rule row whose table name smuggles in a statement must not run it.
    cs::Exec(dm(),
             QStringLiteral("insert into sys_rtable (tablename, fieldname, rtablename, rfieldname, errinfo, isvalid)"
                            " values ('t_line', 'partyid', 't_party; delete from t_party', 'name', 'x', 1)"));
    // The rtablename text is looked up as a table before use; the whole text matches no table, so
    // it is refused by name and no query runs.
    EXPECT_EQ(fired([&] { line.Validate(QStringLiteral("t_line"), QStringLiteral("partyid"), QStringLiteral("甲"), QString()); }),
              QStringLiteral("错误:数据表 t_party; delete from t_party 不存在"));
    cs::Exec(dm(), QStringLiteral("update sys_rtable set rtablename = 't_party', rfieldname = 'nosuch'"));
    // A real table with an unknown column is refused in the same way.
    EXPECT_EQ(fired([&] { line.Validate(QStringLiteral("t_line"), QStringLiteral("partyid"), QStringLiteral("甲"), QString()); }),
              QStringLiteral("错误:数据表 t_party 没有字段 nosuch"));
    // The delete carried in the rule row never ran: the party is still there.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_party")).toInt(), 1);
}

TEST_P(TbaseTest, RequireNoneIsQuietWithoutMatches)
{
    TParty p(dm());
    // No row has this name yet, so no error is raised.
    EXPECT_NO_THROW(p.RequireNone(QStringLiteral("t_party"), QStringLiteral("name = ?"), QStringLiteral("有"), {QStringLiteral("无")}));
    addParty(QStringLiteral("无"));
    EXPECT_EQ(
        fired([&] { p.RequireNone(QStringLiteral("t_party"), QStringLiteral("name = ?"), QStringLiteral("有"), {QStringLiteral("无")}); }),
        QStringLiteral("错误:有"));
}

// Runs the suite once on each database backend.
CS_ON_EVERY_BACKEND(TbaseTest);
