// Named queries and views stand in for the server-side objects reports read.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/objects/NamedQueries.h"
#include "core/base/Errors.h"
#include "support/CompanyDb.h"

using namespace cs::test;

class NamedQueryTest : public CompanyTest {};

TEST_P(NamedQueryTest, RunsWithBoundParametersOverAView)
{
    cs::Exec(dm(), QStringLiteral("create table t_sup (id integer not null primary key, name varchar(40), qty numeric(18,4))"));
    cs::Exec(dm(), QStringLiteral("insert into t_sup values (1, '甲', 5), (2, '乙', 7), (3, 'x''; drop table t_sup; --', 1)"));
    cs::CreateView(dm(), QStringLiteral("view_t_sup"), QStringLiteral("select id, name, qty * 2 as qty2 from t_sup"));
    // Same name again: the query below reads qty3, so it finds its column only if this definition
    // replaced the first one.
    cs::CreateView(dm(), QStringLiteral("view_t_sup"), QStringLiteral("select id, name, qty * 3 as qty3 from t_sup")); // redefined in place
    // The entry pairs the name with its parameter names and a function giving the SQL for each
    // backend; here one text serves every backend, and its ? is bound from @dwid.
    cs::RegisterNamedQuery({QStringLiteral("测试_供应商明细;1"), {QStringLiteral("@dwid")}, [](cs::Backend) {
                                return QStringLiteral("select name, qty3 from view_t_sup where id = ?");
                            }});
    cs::DataSet ds;
    EXPECT_EQ(cs::RunNamedQuery(dm(), QStringLiteral("测试_供应商明细;1"), {{QStringLiteral("@dwid"), 2}}, ds), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("name")).toString(), QStringLiteral("乙"));
    // Row 2 has qty 7 and the view multiplies by 3: 7 * 3 = 21.
    EXPECT_DOUBLE_EQ(ds.value(0, QStringLiteral("qty3")).toDouble(), 21.0);
    // Leaving out @dwid is an error, not a run with the parameter unset.
    EXPECT_THROW(cs::RunNamedQuery(dm(), QStringLiteral("测试_供应商明细;1"), {}, ds), cs::Error);
    EXPECT_THROW(cs::RunNamedQuery(dm(), QStringLiteral("没有这个;1"), {}, ds), cs::Error);
}

CS_ON_EVERY_BACKEND(NamedQueryTest);
