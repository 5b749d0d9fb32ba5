// Warehouses and in/out types: the number and name rules, the delete checks
// against documents and orders, and the save and delete commands.
#include "core/db/Schema.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_CKINFO.h"
#include "core/base/Errors.h"
#include "core/inventory/InOutTypes.h"
#include "core/inventory/Warehouses.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <functional>

using namespace cs::test;

// Fixture for warehouse tests. add saves a new warehouse through SaveWarehouse with ID 0, an empty
// CK_BZ text and false for the flag that is read back as ck_jsf. numbers reads every CK_NO in ID
// order, so a test can see which rows exist after each call.
class WarehouseTest : public CompanyTest {
protected:
    int add(const QString& number, const QString& name) { return cs::SaveWarehouse(dm(), {0, number, name, {}, false}); }
    QStringList numbers()
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select CK_NO from jc_ckinfo order by ID"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(WarehouseTest, SavesNewAndEditedWarehouses)
{
    const int first = add(QStringLiteral("01"), QStringLiteral("总仓"));
    // The number " 02 " is read back as "02", so surrounding spaces are trimmed before storing,
    // and true in the last field comes back as ck_jsf 1.
    const int id = cs::SaveWarehouse(dm(), {0, QStringLiteral(" 02 "), QStringLiteral("门市"), QStringLiteral("临街"), true});
    // A second new row gets the next ID, first + 1.
    EXPECT_EQ(id, first + 1);

    TJC_CKINFO w(dm());
    ASSERT_TRUE(w.LoadById(id));
    EXPECT_EQ(w.CK_NO(), QStringLiteral("02"));
    EXPECT_EQ(w.CK_MC(), QStringLiteral("门市"));
    EXPECT_EQ(w.CK_BZ(), QStringLiteral("临街"));
    EXPECT_EQ(w.ck_jsf(), 1);

    // The kind is not on the dialog: an edit keeps it.
    cs::Exec(dm(), QStringLiteral("update jc_ckinfo set ck_lx = ? where ID = ?"), {QStringLiteral("成品"), id});
    // Saving with an existing ID edits that row and returns the same ID. The false flag sets
    // ck_jsf back to 0, while ck_lx, written straight by SQL above, survives the edit.
    EXPECT_EQ(cs::SaveWarehouse(dm(), {id, QStringLiteral("03"), QStringLiteral("门市二"), {}, false}), id);
    ASSERT_TRUE(w.LoadById(id));
    EXPECT_EQ(w.CK_NO(), QStringLiteral("03"));
    EXPECT_EQ(w.CK_MC(), QStringLiteral("门市二"));
    EXPECT_EQ(w.ck_jsf(), 0);
    EXPECT_EQ(w.ck_lx(), QStringLiteral("成品"));
}

TEST_P(WarehouseTest, NumberAndNameRules)
{
    const int main = add(QStringLiteral("01"), QStringLiteral("总仓"));
    const int shop = add(QStringLiteral("02"), QStringLiteral("门市"));
    // Each case is an ID (0 for a new row, otherwise an edit), a number, a name and the expected
    // error text; an empty text means the save succeeds. A number of only spaces counts as empty,
    // and the duplicate check also catches an edit that takes another row's number.
    const struct {
        int id;
        const char* number;
        const char* name;
        QString error;
    } cases[] = {
        {0, "", "新仓", ErrorText(QStringLiteral("仓库编号不能为空"))},
        {0, "  ", "新仓", ErrorText(QStringLiteral("仓库编号不能为空"))},
        {0, "03", "", ErrorText(QStringLiteral("仓库名称不能为空"))},
        {0, "01", "新仓", ErrorText(QStringLiteral("仓库编号：01 重复不能保存"))},
        {shop, "01", "门市", ErrorText(QStringLiteral("仓库编号：01 重复不能保存"))}, // renamed to another's number
        {shop, "", "门市", ErrorText(QStringLiteral("仓库编号不能为空"))},
        {main, "01", "", ErrorText(QStringLiteral("仓库名称不能为空"))},
        {main, "01", "总仓", QString()}, // unchanged
        {shop, "02", "门市部", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.id).arg(QString::fromUtf8(c.number), QString::fromUtf8(c.name)).toStdString());
        EXPECT_EQ(ErrorOf([&] {
                      cs::SaveWarehouse(dm(), {c.id, QString::fromUtf8(c.number), QString::fromUtf8(c.name), {}, false});
                  }),
                  c.error);
        // The numbers stay 01 and 02 after every case: failed saves write nothing, and the two
        // successful saves keep their own numbers.
        EXPECT_EQ(numbers(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    }
}

// The entity is filled directly instead of going through SaveWarehouse, so the command's duplicate
// check never runs. The row with ID 9 inserted afterwards must then be caught by Save itself
// inside the transaction, with its own message. The count of 1 shows the refused row was not kept.
TEST_P(WarehouseTest, NumberTakenAfterTheCheckIsCaughtOnSave)
{
    add(QStringLiteral("01"), QStringLiteral("总仓"));
    TJC_CKINFO w(dm());
    w.setCK_NO(QStringLiteral("02"));
    w.setCK_MC(QStringLiteral("门市"));
    // Another client takes the number between the check and the save.
    cs::Exec(dm(), QStringLiteral("insert into jc_ckinfo (ID, CK_NO, CK_MC) values (9, '02', '别处')"));
    EXPECT_EQ(ErrorOf([&] {
                  cs::TransactionGuard g(dm());
                  w.Save();
                  g.commit();
              }),
              ErrorText(QStringLiteral("仓库编号有重复，故不能保存")));
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from jc_ckinfo where CK_NO = '02'")).toInt(), 1);
}

TEST_P(WarehouseTest, DeleteIsRefusedWhileDocumentsOrOrdersUseTheWarehouse)
{
    const int used = add(QStringLiteral("01"), QStringLiteral("总仓"));
    const int free = add(QStringLiteral("02"), QStringLiteral("门市"));
    const int spare = add(QStringLiteral("03"), QStringLiteral("备用"));
    // Before documents and orders exist nothing can refer to a warehouse.
    cs::DeleteWarehouse(dm(), spare);

    // The referring tables are created only now. With a dbjl row pointing at used, the delete is
    // refused with the documents message.
    ensureTable(QStringLiteral("dbjl"), QStringLiteral("create table dbjl (id integer primary key, ckid integer)"));
    ensureTable(QStringLiteral("XS_DD"), QStringLiteral("create table XS_DD (id integer primary key, CKID integer)"));
    cs::Exec(dm(), QStringLiteral("insert into dbjl (id, ckid) values (1, ?)"), {used});
    EXPECT_EQ(ErrorOf([&] { cs::DeleteWarehouse(dm(), used); }), ErrorText(QStringLiteral("已经在单子中发生，做不能删除")));

    cs::Exec(dm(), QStringLiteral("delete from dbjl"));
    // With dbjl emptied, the XS_DD row alone causes the second refusal, so each table is checked
    // on its own.
    cs::Exec(dm(), QStringLiteral("insert into XS_DD (id, CKID) values (1, ?)"), {used});
    EXPECT_EQ(ErrorOf([&] { cs::DeleteWarehouse(dm(), used); }), ErrorText(QStringLiteral("已经在订单中发生了，故不能删除")));
    // Both refused deletes left 01 and 02 in place; only 03, deleted earlier, is gone.
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));

    // Neither table refers to free, so its delete goes through.
    cs::DeleteWarehouse(dm(), free);
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("01")});
}

CS_ON_EVERY_BACKEND(WarehouseTest);

// Has no helpers of its own; values are read back with Scalar.
class InOutTypeTest : public CompanyTest {};

TEST_P(InOutTypeTest, SaveEditAndDelete)
{
    // Receipt and Issue entries get consecutive IDs, and Issue is stored in djlb as "C".
    const int in = cs::SaveInOutType(dm(), {0, QStringLiteral("盘盈"), cs::InOutKind::Receipt});
    const int out = cs::SaveInOutType(dm(), {0, QStringLiteral("报损"), cs::InOutKind::Issue});
    EXPECT_EQ(out, in + 1);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select djlb from JC_QTCRLX where id = ?"), {out}).toString(), QStringLiteral("C"));

    // An edit with an existing ID returns that ID and replaces crlx.
    EXPECT_EQ(cs::SaveInOutType(dm(), {in, QStringLiteral("盘点溢余"), cs::InOutKind::Receipt}), in);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select crlx from JC_QTCRLX where id = ?"), {in}).toString(), QStringLiteral("盘点溢余"));

    // A name of one space is refused both as a new row (ID 0) and as an edit of in. The check
    // after the loop shows the refused edit left crlx unchanged.
    for (const int id : {0, in})
        EXPECT_EQ(ErrorOf([&] {
                      cs::SaveInOutType(dm(), {id, QStringLiteral(" "), cs::InOutKind::Issue});
                  }),
                  ErrorText(QStringLiteral("出入类型不能为空!!!")));
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select crlx from JC_QTCRLX where id = ?"), {in}).toString(), QStringLiteral("盘点溢余"));

    // Deleting in leaves only the issue row, so the count is 1. InOutKindText maps the stored
    // codes R and C to their display texts.
    cs::DeleteInOutType(dm(), in);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from JC_QTCRLX")).toInt(), 1);
    EXPECT_EQ(cs::InOutKindText(QStringLiteral("R")), QStringLiteral("入库"));
    EXPECT_EQ(cs::InOutKindText(QStringLiteral("C")), QStringLiteral("出库"));
}

CS_ON_EVERY_BACKEND(InOutTypeTest);
