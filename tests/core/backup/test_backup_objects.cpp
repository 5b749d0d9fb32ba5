// Only our schema's objects: a live company's triggers, views and functions
// compared with a freshly migrated one of its version, and backups holding
// anything else (code the database would run by itself once restored) refused
// before anything of the company changes.
#include "test_backup_company.h"

#include "core/db/Schema.h"

using namespace cs::test;

class SchemaObjectsTest : public BackupTest {
protected:
    bool sqlite() const { return backend() == cs::Backend::Sqlite; }
    void run(const QStringList& statements)
    {
        for (const QString& sql : statements)
            cs::Exec(dm(), sql);
    }
    // A trigger that empties the parties whenever a document is saved.
    QStringList plantDeletingTrigger()
    {
        if (sqlite())
            return {QStringLiteral("create trigger cs_evil after insert on dbjl begin delete from jc_dwinfo; end")};
        return {QStringLiteral("create function cs_evil() returns trigger language plpgsql as $$ begin delete from jc_dwinfo;"
                               " return null; end $$"),
                QStringLiteral("create trigger cs_evil after insert on dbjl for each statement execute function cs_evil()")};
    }
    QString dropStockTotalTrigger() const
    {
        return QStringLiteral("drop trigger tr_dbjlsub_totals_ins") + (sqlite() ? QString() : QStringLiteral(" on dbjlsub"));
    }
};

TEST_P(SchemaObjectsTest, ALiveCompanyShowsWhatIsNotOurs)
{
    EXPECT_EQ(cs::SchemaObjectProblems(dm()), QStringList());

    run(plantDeletingTrigger());
    run({dropStockTotalTrigger()});
    cs::CreateView(dm(), QStringLiteral("VIEW_QJ"), QStringLiteral("select 1 as wpid"));

    QStringList expected = {QStringLiteral("多余的触发器 cs_evil（表 dbjl）"),
                            QStringLiteral("缺少触发器 tr_dbjlsub_totals_ins（表 dbjlsub）"), QStringLiteral("视图 view_qj 定义不符")};
    if (!sqlite())
        expected << QStringLiteral("多余的函数 cs_evil()");
    QStringList problems = cs::SchemaObjectProblems(dm());
    problems.sort();
    expected.sort();
    EXPECT_EQ(problems, expected);
}

TEST_P(SchemaObjectsTest, ABackupWithObjectsNotOursIsRefusedAndTheCompanyStays)
{
    const QString good = file(QStringLiteral("good.bak"));
    cs::BackupCompany(dm(), good);

    struct Case {
        const char* name;
        QStringList statements; // on the company before its backup; none: not for this backend
        const char* message;    // a part of the refusal
    };
    const std::vector<Case> cases = {
        {"a trigger of its own", plantDeletingTrigger(), "多余的触发器 cs_evil（表 dbjl）"},
        {"a view of its own", {QStringLiteral("create view cs_view as select * from jc_dwinfo")}, "多余的视图 cs_view"},
        {"a table of its own", {QStringLiteral("create table cs_extra (x integer)")}, "多余的表 cs_extra"},
        {"without a stock-total trigger", {dropStockTotalTrigger()}, "缺少触发器 tr_dbjlsub_totals_ins（表 dbjlsub）"},
        {"a stock-total trigger that does something else",
         sqlite() ? QStringList{dropStockTotalTrigger(),
                                QStringLiteral("create trigger tr_dbjlsub_totals_ins after insert on dbjlsub begin delete from kc_wpck; end")}
                  : QStringList{QStringLiteral("create or replace function kc_wpck_inserted() returns trigger language plpgsql as"
                                               " $$ begin delete from kc_wpck; return null; end $$")},
         sqlite() ? "触发器 tr_dbjlsub_totals_ins（表 dbjlsub） 定义不符" : "函数 kc_wpck_inserted() 定义不符"},
        // A restore would call the function for every row it copies.
        {"a function called from a CHECK constraint",
         sqlite() ? QStringList{}
                  : QStringList{QStringLiteral("create function cs_probe(t text) returns boolean language sql as $$ select true $$"),
                                QStringLiteral("alter table jc_ckinfo add constraint cs_check check (cs_probe(ck_mc))")},
         "多余的函数 cs_probe(text)"},
        {"no operator who may log in", {QStringLiteral("delete from kh_yhyinfo")}, "没有可以登录的操作员"},
        // Our objects, but rows that disagree: the company check after restoring
        // refuses it, and the company as it was stays (PostgreSQL: restored back).
        {"stock totals that disagree with the lines", {QStringLiteral("update kc_wpck set sl = sl + 1")}, "恢复的公司未通过数据检查"},
    };
    for (const Case& c : cases) {
        if (c.statements.isEmpty())
            continue;
        SCOPED_TRACE(c.name);
        const QString path = file(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        run(c.statements);
        cs::BackupCompany(dm(), path);
        cs::RestoreCompany(dm(), good);
        ASSERT_EQ(cs::SchemaObjectProblems(dm()), QStringList());

        cs::Exec(dm(), QStringLiteral("update jc_ckinfo set ck_mc = 'after the backup'"));
        ExpectRestoreRefused(dm(), path, QString::fromUtf8(c.message));
    }
}

CS_ON_EVERY_BACKEND(SchemaObjectsTest);
