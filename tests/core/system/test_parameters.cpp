// Company options: their load, their defaults and the parameter screen's save.
#include "core/db/Sql.h"
#include "core/base/Errors.h"
#include "core/system/Parameters.h"
#include "core/system/tdblink.h"
#include "support/CompanyDb.h"

using namespace cs::test;

class ParametersTest : public CompanyTest {};

TEST_P(ParametersTest, ShippedRowsLoadAsTheDefaults)
{
    tdblink link(dm());
    for (int id : {1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24})
        EXPECT_FALSE(link.option(id)) << id;
    EXPECT_EQ(link.priceMask(), QStringLiteral("0.0"));
    EXPECT_EQ(link.amountMask(), QStringLiteral("0.0"));
    EXPECT_FALSE(link.hideTaxLabel());
    EXPECT_EQ(link.deliveryBlankRows(), 0);
    EXPECT_EQ(link.defaultWarehouseId(), 0);
    EXPECT_EQ(link.CostingMethod(), QStringLiteral("设定成本"));
    EXPECT_TRUE(link.problem().isEmpty());
}

TEST_P(ParametersTest, MissingRowsAndOddTextsFallBack)
{
    cs::Exec(dm(), QStringLiteral("delete from sys_xtcs where id in (25, 8)"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '' where id = 26"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = 1 where id in (5, 22)"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '1' where id = 27"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '十行' where id = 28"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = 'NOSUCH' where id = 9"));
    tdblink link(dm());
    EXPECT_EQ(link.priceMask(), QStringLiteral("0.0"));  // no row
    EXPECT_EQ(link.amountMask(), QStringLiteral("0.0")); // empty text
    // The names read the rows of their ids.
    EXPECT_TRUE(link.option(cs::Option::NegativeStockAllowed));
    EXPECT_TRUE(link.option(cs::Option::PartyCouplingOff));
    EXPECT_TRUE(link.hideTaxLabel());
    EXPECT_EQ(link.deliveryBlankRows(), 0); // not a number: 0, and the screen is told
    EXPECT_TRUE(link.problem().contains(QStringLiteral("十行")));
    EXPECT_EQ(link.defaultWarehouseId(), 0);
    EXPECT_EQ(link.CostingMethod(), QStringLiteral("设定成本"));
}

// The default warehouse is looked up by its number; the options after it are
// read as well (a look-up while the rows are read must not cut them short).
TEST_P(ParametersTest, DefaultWarehouseIsFoundAndLaterOptionsStillLoad)
{
    cs::Exec(dm(), QStringLiteral("insert into jc_ckinfo (CK_MC, CK_NO, ID) values ('总仓', '01', 7)"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '01' where id = 9"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = 1 where id = 24"));
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = '0.000' where id = 26"));
    tdblink link(dm());
    EXPECT_EQ(link.defaultWarehouseId(), 7);
    EXPECT_TRUE(link.option(cs::Option::ReceiptPriceFromItem));
    EXPECT_EQ(link.amountMask(), QStringLiteral("0.000"));
}

TEST_P(ParametersTest, SaveWritesEverythingOrNothing)
{
    ParameterChanges c;
    c.costingMethod = QStringLiteral("移动加权平均法");
    c.switches = {{5, true}, {7, true}};
    c.texts = {{25, QStringLiteral("0.00")}, {28, QStringLiteral("12")}};
    tdblink link(dm());
    SaveParameters(dm(), c);
    EXPECT_EQ(link.CostingMethod(), QStringLiteral("移动加权平均法")); // read from the table at once
    EXPECT_FALSE(link.option(5));                                      // the copy changes at the next start
    tdblink next(dm());
    EXPECT_TRUE(next.option(5));
    EXPECT_TRUE(next.option(7));
    EXPECT_EQ(next.priceMask(), QStringLiteral("0.00"));
    EXPECT_EQ(next.deliveryBlankRows(), 12);
    // The costing method row stays out of both option grids.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from sys_xtcs where id = 8 and zt is null")).toInt(), 1);

    // A failure on the last row leaves every earlier change of the same save undone.
    if (backend() == cs::Backend::Sqlite) {
        cs::Exec(dm(),
                 QStringLiteral("create trigger t_boom before update on sys_xtcs when new.defvalue = 'boom'"
                                " begin select raise(abort, 'boom'); end"));
    } else {
        cs::Exec(dm(),
                 QStringLiteral("create function f_boom() returns trigger as $$ begin if new.defvalue = 'boom' then"
                                " raise exception 'boom'; end if; return new; end $$ language plpgsql"));
        cs::Exec(dm(), QStringLiteral("create trigger t_boom before update on sys_xtcs for each row execute function f_boom()"));
    }
    ParameterChanges bad;
    bad.costingMethod = QStringLiteral("设定成本");
    bad.switches = {{5, false}};
    bad.texts = {{25, QStringLiteral("0.0")}, {26, QStringLiteral("boom")}};
    EXPECT_THROW(SaveParameters(dm(), bad), cs::Error);
    tdblink after(dm());
    EXPECT_TRUE(after.option(5));
    EXPECT_EQ(after.priceMask(), QStringLiteral("0.00"));
    EXPECT_EQ(after.CostingMethod(), QStringLiteral("移动加权平均法"));
}

CS_ON_EVERY_BACKEND(ParametersTest);
