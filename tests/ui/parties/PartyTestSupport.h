#pragma once
// Shared by the party screen tests: a small party tree and grid helpers.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/system/CurrentOperator.h"
#include "ui/widgets/TGrid.h"
#include "core/parties/Parties.h"
#include "support/GridProbe.h"
#include "support/ScreenCompany.h"

#include <QTableView>
#include <QTest>
#include <memory>

namespace party_test {

using cs::test::Count;
using cs::test::ShowWatch;
using cs::test::Titles;

// Makes the row whose field reads `value` current, as a click on its second
// cell would; its row number.
inline int selectRow(TGrid* grid, const QString& field, const QVariant& value)
{
    return cs::test::SelectRow(grid, field, value, 1);
}

inline int addParty(const QString& name, const QString& kind, const QString& parent = QStringLiteral("00000"),
                    const QString& number = {}, const QString& contact = {})
{
    cs::PartyCard card;
    card.name = name;
    card.kind = kind;
    card.parentCode = parent;
    card.number = number;
    card.contact = contact;
    return cs::SavePartyCard(Tdm::current(), card, {});
}

inline QString codeOf(int id)
{
    return cs::Scalar(Tdm::current(), QStringLiteral("select dw_bcbm from jc_dwinfo where ID = ?"), {id}).toString();
}

// The customers' category 华东客户 with a customer and a supplier below it,
// the customer 北京丙 and the supplier 广州丁 at the top level.
struct Tree {
    int east, shanghaiA, shanghaiB, beijing, guangzhou;
};
inline Tree makeTree()
{
    Tree t;
    t.east = addParty(QStringLiteral("华东客户"), QStringLiteral("K"), QStringLiteral("00000"), QStringLiteral("K001"));
    t.shanghaiA = addParty(QStringLiteral("上海甲"), QStringLiteral("K"), codeOf(t.east), QStringLiteral("K011"),
                           QStringLiteral("张三"));
    t.shanghaiB = addParty(QStringLiteral("上海乙"), QStringLiteral("G"), codeOf(t.east), QStringLiteral("K012"));
    t.beijing = addParty(QStringLiteral("北京丙"), QStringLiteral("K"), QStringLiteral("00000"), QStringLiteral("K002"),
                         QStringLiteral("李四"));
    t.guangzhou = addParty(QStringLiteral("广州丁"), QStringLiteral("G"), QStringLiteral("00000"), QStringLiteral("G001"));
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
