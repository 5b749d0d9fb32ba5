#pragma once
// Shared by the party screen tests: a small party tree and grid helpers.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/system/CurrentOperator.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ScreenCompany.h"
#include "ui/widgets/TGrid.h"

#include <QTableView>
#include <QTest>
#include <memory>

namespace party_test {

using cs::test::Count;
using cs::test::NewParty;
using cs::test::PartyCode;
using cs::test::ShowWatch;
using cs::test::Titles;

// Makes the row whose field reads `value` current, as a click on its second
// cell would; its row number.
inline int selectRow(TGrid* grid, const QString& field, const QVariant& value) { return cs::test::SelectRow(grid, field, value, 1); }

// The customers' category 华东客户 with a customer and a supplier below it,
// the customer 北京丙 and the supplier 广州丁 at the top level.
struct Tree {
    int east, shanghaiA, shanghaiB, beijing, guangzhou;
};
inline Tree makeTree()
{
    Tree t;
    t.east = NewParty(Tdm::current(), QStringLiteral("华东客户"), QStringLiteral("K"), {.number = QStringLiteral("K001")});
    t.shanghaiA
        = NewParty(Tdm::current(), QStringLiteral("上海甲"), QStringLiteral("K"),
                   {.parentCode = PartyCode(Tdm::current(), t.east), .number = QStringLiteral("K011"), .contact = QStringLiteral("张三")});
    t.shanghaiB = NewParty(Tdm::current(), QStringLiteral("上海乙"), QStringLiteral("G"),
                           {.parentCode = PartyCode(Tdm::current(), t.east), .number = QStringLiteral("K012")});
    t.beijing = NewParty(Tdm::current(), QStringLiteral("北京丙"), QStringLiteral("K"),
                         {.number = QStringLiteral("K002"), .contact = QStringLiteral("李四")});
    t.guangzhou = NewParty(Tdm::current(), QStringLiteral("广州丁"), QStringLiteral("G"), {.number = QStringLiteral("G001")});
    return t;
}

// The visible rows' values of a field, in grid order.
inline QStringList column(TGrid* grid, const QString& field = QStringLiteral("dw_mc"))
{
    QStringList out;
    const cs::DataSet* ds = grid->dataSet();
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, field).toString();
    return out;
}

inline QString currentValue(TGrid* grid, const QString& field = QStringLiteral("dw_mc"))
{
    return grid->dataSet()->fieldValue(field).toString();
}

// A double click on a row of a shown grid, as the system delivers it: a
// click, then the double click on the same cell.
inline void doubleClickRow(TGrid* grid, int row)
{
    QTableView* view = grid->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QPoint at = view->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace party_test
