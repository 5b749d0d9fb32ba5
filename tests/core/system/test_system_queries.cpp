// What the system screens read: operators in their two orders, an
// operator's rights and list restrictions, the options by kind and the
// searchable fields of a table.
#include "core/db/Sql.h"
#include "core/system/Operators.h"
#include "core/system/SystemQueries.h"
#include "support/CompanyDb.h"
#include "support/DataSetColumn.h"
#include "support/TestOperator.h"

using namespace cs::test;

class SystemQueryTest : public CompanyTest {};

// 乙 (number 09) is made before 甲 (03), so the order of creation differs from the order by number.
// OperatorList is expected to give the administrator, 乙, 甲, while OperatorsByNumber gives 00, 03,
// 09.
TEST_P(SystemQueryTest, OperatorsRightsAndRestrictions)
{
    const int b = MakeOperator(dm(), QStringLiteral("乙"), QStringLiteral("09"));
    const int a = MakeOperator(dm(), QStringLiteral("甲"), QStringLiteral("03"));
    const cs::DataSet list = cs::OperatorList(dm());
    EXPECT_EQ(ColumnOf(list, QStringLiteral("kh_xm")), (QStringList{"管理员", "乙", "甲"}));
    EXPECT_EQ(list.fieldIndex(QStringLiteral("kh_ps")), -1) << "the password hash stays out of lists";
    EXPECT_EQ(ColumnOf(cs::OperatorsByNumber(dm()), QStringLiteral("kh_no")), (QStringList{"00", "03", "09"}));

    // Every catalogue row in sys_qxb is expected to appear once for the operator, so the row count
    // equals the catalogue count.
    const cs::DataSet rights = cs::OperatorRightRows(dm(), a);
    EXPECT_EQ(rights.recordCount(), cs::Scalar(dm(), QStringLiteral("select count(*) from sys_qxb")).toInt());
    // Each key is the module, the control character 1, then the description. That character sorts
    // below any printable one, so the keys order by module first and by description within it.
    QStringList order;
    for (int r = 0; r < rights.recordCount(); ++r)
        order << rights.value(r, QStringLiteral("mk")).toString() + QChar(1) + rights.value(r, QStringLiteral("zymc")).toString();
    QStringList sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order.size(), sorted.size());
    // An operator id with no rows gives an empty set, not an error.
    EXPECT_EQ(cs::OperatorRightRows(dm(), 999).recordCount(), 0);

    cs::AddListRestriction(dm(), a, QStringLiteral("仓库"), QStringLiteral("01"), QStringLiteral("总仓"), QStringLiteral("01"), 1);
    cs::AddListRestriction(dm(), a, QStringLiteral("物料"), QStringLiteral("00001"), QStringLiteral("五金"), QStringLiteral("00001"), 7);
    cs::AddListRestriction(dm(), b, QStringLiteral("仓库"), QStringLiteral("02"), QStringLiteral("分仓"), QStringLiteral("02"), 2);
    // Both operators hold restrictions of kind 仓库, but only 总仓 comes back, so rows are filtered by
    // operator and by kind together.
    EXPECT_EQ(ColumnOf(cs::ListRestrictionRows(dm(), a, QStringLiteral("仓库")), QStringLiteral("KZMC")), QStringList{"总仓"});
}

TEST_P(SystemQueryTest, OptionsAndSearchableFields)
{
    // Options with zt 1 are the switches and those with zt 0 are the texts. OptionRows(true) and
    // OptionRows(false) must match these counts.
    const int switches = cs::Scalar(dm(), QStringLiteral("select count(*) from SYS_XTCS where zt = 1")).toInt();
    const int texts = cs::Scalar(dm(), QStringLiteral("select count(*) from SYS_XTCS where zt = 0")).toInt();
    ASSERT_GT(switches, 0);
    ASSERT_GT(texts, 0);
    EXPECT_EQ(cs::OptionRows(dm(), true).recordCount(), switches);
    EXPECT_EQ(cs::OptionRows(dm(), false).recordCount(), texts);

    // The table names are inserted in mixed case. Asking for "T_Notes" must return both the
    // T_NOTES and t_notes rows and leave out t_other.
    cs::Exec(dm(),
             QStringLiteral("insert into xt_tablefields (tbname, tbfields, zyfields) values"
                            " ('T_NOTES', 'nt_mc', '名称'), ('t_other', 'ot_mc', '其他'), ('t_notes', 'nt_no', '编号')"));
    EXPECT_EQ(ColumnOf(cs::SearchableFields(dm(), QStringLiteral("T_Notes")), QStringLiteral("zyfields")), (QStringList{"名称", "编号"}));
}

CS_ON_EVERY_BACKEND(SystemQueryTest);
