// Operators: login, rights and levels, the operator card, passwords, the
// right screen and the list restriction.
#include "core/db/Sql.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/TestOperator.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace cs::test;

// Helpers create operators through the operator card, grant rights by code and load an operator by
// id. TearDown clears the current operator, so a login made in one test does not carry into the
// next.
class OperatorsTest : public CompanyTest {
protected:
    void TearDown() override
    {
        cs::SetCurrentOperator(nullptr);
        CompanyTest::TearDown();
    }
    int addOperator(const QString& code, const QString& name, bool mayLogIn = true)
    {
        cs::OperatorCard card;
        card.code = code;
        card.name = name;
        card.mayLogIn = mayLogIn;
        return cs::SaveOperator(dm(), card);
    }
    void grant(int id, const QStringList& codes)
    {
        // EnsureOperatorRights comes first so the operator has one row per catalogue code. The
        // update only flips existing rows, and without them it would change nothing.
        cs::EnsureOperatorRights(dm(), id);
        for (const QString& c : codes)
            cs::Exec(dm(), QStringLiteral("update SYS_CZYQXB set qxzt = 1 where ryid = ? and qxmc = ?"), {id, c});
    }
    std::unique_ptr<Tkh_yhyinfo> load(int id)
    {
        auto op = std::make_unique<Tkh_yhyinfo>(dm());
        op->LoadById(id);
        return op;
    }
};

TEST_P(OperatorsTest, TheShippedAdministratorLogsInWithAnEmptyPassword)
{
    // A fresh company lists only the administrator.
    EXPECT_EQ(cs::LoginNames(dm()), QStringList{QStringLiteral("管理员")});
    auto admin = cs::Authenticate(dm(), QStringLiteral("管理员"), QString());
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->isAdministrator());
    EXPECT_EQ(admin->level(QStringLiteral("spzlck")), 2); // every right granted
    // A non-empty wrong password is refused, even for the shipped administrator.
    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("管理员"), QStringLiteral("x")));
    // The password is never stored as text.
    EXPECT_TRUE(cs::Scalar(dm(), QStringLiteral("select kh_ps from kh_yhyinfo where kh_no = '00'"))
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));
}

TEST_P(OperatorsTest, LoginListAndPasswordCheck)
{
    const int clerk = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    const int hidden = addOperator(QStringLiteral("02"), QStringLiteral("李四"), false);
    // The operator who may not log in is left off the list, and the administrator comes last.
    EXPECT_EQ(cs::LoginNames(dm()), (QStringList{QStringLiteral("张三"), QStringLiteral("管理员")})); // non-administrators first
    EXPECT_TRUE(cs::Authenticate(dm(), QStringLiteral("张三"), QString()));                           // a new operator's password is empty
    // The password query does not look at whether he may log in.
    auto li = cs::Authenticate(dm(), QStringLiteral("李四"), QStringLiteral("  "));
    ASSERT_TRUE(li);
    EXPECT_EQ(li->autoid(), hidden);
    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("王五"), QString()));
    (void)clerk;
}

TEST_P(OperatorsTest, LevelsFollowTheViewModifyPairs)
{
    struct Case {
        QStringList granted;
        int level;
    };
    const Case cases[] = {
        {{}, 0},
        {{QStringLiteral("spzlck")}, 1},
        {{QStringLiteral("spzlxg")}, 2},
        {{QStringLiteral("spzlck"), QStringLiteral("spzlxg")}, 2},
    };
    // Codes start at 10 and rise once per case, because the card refuses a code that already
    // exists.
    int n = 10;
    for (const Case& c : cases) {
        const int id = addOperator(QString::number(n), QStringLiteral("员工%1").arg(n));
        ++n;
        grant(id, c.granted);
        auto op = load(id);
        EXPECT_EQ(op->level(QStringLiteral("spzlck")), c.level) << c.granted.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(op->level(QStringLiteral("spzlxg")), c.level);
    }
}

TEST_P(OperatorsTest, LastRowOfACodeWinsAndUnknownCodesAreIgnored)
{
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    // Two rows for kczk: the later one, with qxzt 0, decides. The granted row for 'nosuch' names
    // no catalogue code and gives no right.
    cs::Exec(dm(), QStringLiteral("insert into SYS_CZYQXB (qxmc, qxzt, ryid) values ('kczk', 1, ?), ('kczk', 0, ?), ('nosuch', 1, ?)"),
             {id, id, id});
    auto op = load(id);
    EXPECT_FALSE(op->right(QStringLiteral("kczk")));
    EXPECT_FALSE(op->right(QStringLiteral("nosuch")));
}

TEST_P(OperatorsTest, CommandRightsFromTheTable)
{
    // Collects the info messages that refused commands show, so each case can check its refusal
    // text.
    MessageRecorder rec;
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    grant(id, {QStringLiteral("spzlck"), QStringLiteral("xsddck")});
    // Making an operator current also sets the session's operator name, which is checked next.
    cs::SetCurrentOperator(load(id));
    EXPECT_EQ(cs::CurrentSession().operatorName, QStringLiteral("张三"));
    struct Case {
        const char* command;
        bool allowed;
        const char* message;
    };
    // Refusal texts differ between commands. A misspelt name is refused with an error naming it,
    // rather than passing unchecked.
    const Case cases[] = {
        {"物品资料", true, ""},               // view level opens the screen
        {"物品资料.保存", false, "无此权限"}, // but does not save
        {"订单查询", true, ""},               // either of two codes
        {"采购入库单", false, "无此权限!!!"},
        {"业务员资料", false, "无此权限"}, // administrators only
        {"参数设置", false, "无此权限"},
        {"物品资料.保寸", false, "错误:未知的权限检查“物品资料.保寸”"}, // a typo drops no check
    };
    for (const Case& c : cases) {
        rec.infos.clear();
        // ran is false when RequireCommandRight refuses; the refusal's text lands in rec.infos.
        const bool ran = cs::runCommand([&] { cs::RequireCommandRight(QString::fromUtf8(c.command)); });
        EXPECT_EQ(ran, c.allowed) << c.command;
        EXPECT_EQ(rec.infos, c.allowed ? QStringList() : QStringList{QString::fromUtf8(c.message)}) << c.command;
    }
    // An operator with no rights rows at all: everything guarded refuses, but
    // the administrator code still opens the operator list.
    cs::Exec(dm(), QStringLiteral("delete from SYS_CZYQXB"));
    // With every rights row deleted, the administrator is refused the table-guarded screens but
    // keeps the administrator-only ones. 参数设定 is no known name and is refused.
    cs::SetCurrentOperator(cs::Authenticate(dm(), QStringLiteral("管理员"), QString()));
    EXPECT_FALSE(cs::CommandAllowed(*cs::CurrentOperator(), QStringLiteral("物品资料")));
    EXPECT_TRUE(cs::CommandAllowed(*cs::CurrentOperator(), QStringLiteral("业务员资料")));
    EXPECT_TRUE(cs::CommandAllowed(*cs::CurrentOperator(), QStringLiteral("参数设置")));
    EXPECT_FALSE(cs::CommandAllowed(*cs::CurrentOperator(), QStringLiteral("参数设定")));
}

// Every right name the program passes to a check is one the rights table
// knows: names written at the call, through a constant of the same file, and
// the document screens' "<name>.修改".
TEST(CommandRightNames, EveryNameInTheSourcesIsKnown)
{
    // Group 1 is a name written at the call, group 2 a constant whose name starts with k, and
    // group 3 the suffix added to rightName. The optional "*x, " covers the operator argument of
    // CommandAllowed.
    static const QRegularExpression call(QStringLiteral(
        "(?:RequireCommandRight|CommandAllowed)\\((?:\\*\\w+, )?(?:QStringLiteral\\(\"([^\"]+)\"\\)|(k\\w+)\\)|[^;]*rightName \\+ QStringLiteral\\(\"([^\"]+)\"\\))"));
    // Takes the second QStringLiteral argument of each MakeSetup or salesSetup call as a screen's
    // right name.
    static const QRegularExpression setup(
        QStringLiteral("(?:MakeSetup|salesSetup)\\([^;]*?QStringLiteral\\(\"[^\"]+\"\\),\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    QStringList names, screenNames;
    QString suffix;
    QDirIterator files(QStringLiteral(CANGSHU_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const auto c = m.next();
            if (!c.captured(1).isEmpty()) {
                names << c.captured(1);
            } else if (!c.captured(2).isEmpty()) {
                // The constant is looked for in the same file only; a constant defined elsewhere
                // fails this expectation.
                const auto constant = QRegularExpression(c.captured(2) + QStringLiteral(" = QStringLiteral\\(\"([^\"]+)\"\\)")).match(text);
                EXPECT_TRUE(constant.hasMatch()) << f.fileName().toStdString() << ": " << c.captured(2).toStdString();
                names << constant.captured(1);
            } else {
                // Only the last suffix found is kept, and it is added to every screen name below.
                suffix = c.captured(3);
            }
        }
        for (auto m = setup.globalMatch(text); m.hasNext();)
            screenNames << m.next().captured(1);
    }
    // These lower bounds make the test fail if the patterns stop matching the sources, instead of
    // passing with nothing checked.
    ASSERT_FALSE(suffix.isEmpty());
    ASSERT_GE(screenNames.size(), 4) << "the document screens were not found";
    for (const QString& screen : screenNames)
        names << screen << screen + suffix;
    ASSERT_GE(names.size(), 20) << "the calls were not found";
    for (const QString& name : names)
        EXPECT_NE(cs::FindCommandRight(name), nullptr) << name.toStdString();
}

TEST_P(OperatorsTest, OperatorCardRefusesADuplicateCode)
{
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    try {
        addOperator(QStringLiteral("01"), QStringLiteral("另一个"));
        FAIL();
    } catch (const cs::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("错误:编号重复故不能保存!!!"));
    }
    cs::OperatorCard edit;
    edit.autoid = id;
    // Saving with its own autoid and its own code is not taken as a duplicate.
    edit.code = QStringLiteral("01"); // its own code
    edit.name = QStringLiteral("张三丰");
    edit.listRestricted = true;
    EXPECT_EQ(cs::SaveOperator(dm(), edit), id);
    auto op = load(id);
    EXPECT_EQ(op->kh_xm(), QStringLiteral("张三丰"));
    // A restricted list is stored as kh_jbxx 1.
    EXPECT_EQ(op->kh_jbxx(), 1);
    EXPECT_TRUE(op->checkPassword(QString())); // the card leaves the password alone
}

TEST_P(OperatorsTest, PasswordChange)
{
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    auto op = load(id);
    // Returns the error text, or an empty string when the change went through.
    auto refused = [&](const char* oldPw, const char* newPw, const char* confirm) {
        try {
            cs::ChangePassword(dm(), *op, QStringLiteral("张三"), QString::fromUtf8(oldPw), QString::fromUtf8(newPw),
                               QString::fromUtf8(confirm));
        } catch (const cs::Error& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_EQ(refused("wrong", "a", "a"), QStringLiteral("原密码输入有误"));
    EXPECT_EQ(refused("", "abc", "abd"), QStringLiteral("现密码与确认密码不一致!!!"));
    // A blank old password matches the empty one, so the change succeeds and the empty password
    // stops working.
    EXPECT_EQ(refused(" ", "密码1", "密码1"), QString()); // blanks around the old one do not count
    EXPECT_FALSE(cs::Authenticate(dm(), QStringLiteral("张三"), QString()));
    EXPECT_TRUE(cs::Authenticate(dm(), QStringLiteral("张三"), QStringLiteral("密码1")));
}

TEST_P(OperatorsTest, RightScreenCommands)
{
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    const int catalogue = cs::Scalar(dm(), QStringLiteral("select count(*) from sys_qxb")).toInt();
    // A fresh catalogue has 103 codes; the row counts below are measured against this number.
    EXPECT_EQ(catalogue, 103);
    cs::EnsureOperatorRights(dm(), id);
    cs::EnsureOperatorRights(dm(), id); // the second opening adds nothing
    auto rows = [&](const char* where) {
        return cs::Scalar(dm(), QStringLiteral("select count(*) from SYS_CZYQXB where ryid = ? and ") + QString::fromLatin1(where), {id})
            .toInt();
    };
    EXPECT_EQ(rows("1 = 1"), catalogue);
    EXPECT_EQ(rows("qxzt = 1"), 0);
    // SetOperatorRight takes the rights row's autoid, not the operator and code.
    const int row = cs::Scalar(dm(), QStringLiteral("select autoid from SYS_CZYQXB where ryid = ? and qxmc = 'kczk'"), {id}).toInt();
    cs::SetOperatorRight(dm(), row, true);
    EXPECT_TRUE(load(id)->right(QStringLiteral("kczk")));
    cs::GrantAllRights(dm(), id);
    EXPECT_EQ(rows("qxzt = 1"), catalogue);
    // Reset deletes the operator's rows rather than ungranting them, leaving 0.
    cs::ResetOperatorRights(dm(), id);
    EXPECT_EQ(rows("1 = 1"), 0);

    // Deleting the operator leaves his rights and list restriction in place.
    cs::EnsureOperatorRights(dm(), id);
    cs::AddListRestriction(dm(), id, QStringLiteral("仓库"), QStringLiteral("01"), QStringLiteral("总仓"), QStringLiteral("01"), 1);
    // Only the kh_yhyinfo row goes: the rights rows and the one list restriction remain.
    cs::DeleteOperator(dm(), id);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from kh_yhyinfo where autoid = ?"), {id}).toInt(), 0);
    EXPECT_EQ(rows("1 = 1"), catalogue);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from SYS_JBXXSQ where RYID = ?"), {id}).toInt(), 1);
}

TEST_P(OperatorsTest, ListRestrictionConditions)
{
    const int id = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
    // An operator who is not restricted gets an empty condition.
    EXPECT_TRUE(cs::ItemRestriction(load(id).get()).sql.isEmpty()); // not restricted: sees everything
    RestrictLists(dm(), id);
    const int a = cs::AddListRestriction(dm(), id, QStringLiteral("物料"), QStringLiteral("00001"), QStringLiteral("五金"),
                                         QStringLiteral("00001"), 7);
    const int b = cs::AddListRestriction(dm(), id, QStringLiteral("物料"), QStringLiteral("00002"), QStringLiteral("电料"),
                                         QStringLiteral("00002"), 8);
    // Restrictions added one after another get consecutive ids.
    EXPECT_EQ(b, a + 1);
    cs::DeleteListRestriction(dm(), a);
    // Several at once, skipping a code already granted.
    cs::AddListRestrictions(dm(), id, QStringLiteral("物料"),
                            {{QStringLiteral("00002"), QStringLiteral("电料"), QStringLiteral("00002"), 8},
                             {QStringLiteral("00009"), QStringLiteral("杂项"), QStringLiteral("00009"), 9}});
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from SYS_JBXXSQ where RYID = ?"), {id}).toInt(), 2);
    // The item condition opens everything below an authorised top-level category.
    cs::Exec(dm(), QStringLiteral("create table t_items (id integer, wp_ccbm varchar(35))"));
    cs::Exec(dm(), QStringLiteral("insert into t_items values (1, '0000100003'), (2, '0000200001'), (3, '00002'), (4, '0000300001')"));
    const cs::SqlCondition c = cs::ItemRestriction(load(id).get());
    // c.sql is appended after "where 1 = 1". Rows 2 and 3 fall under the granted 00002; row 1 is
    // under the deleted 00001 and row 4 under 00003, which was never granted, so 2 rows match.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_items where 1 = 1") + c.sql, c.params).toInt(), 2);
}

CS_ON_EVERY_BACKEND(OperatorsTest);
