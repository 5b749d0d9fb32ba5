#pragma once
// Shared by the party screen tests: a small party tree and grid helpers.
#include "db/Sql.h"
#include "db/Tdm.h"
#include "frame/CurrentOperator.h"
#include "frame/TGrid.h"
#include "parties/Parties.h"
#include "support/ScreenCompany.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace party_test {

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

inline int count(const QString& sql, const QVariantList& params = {})
{
    return cs::Scalar(Tdm::current(), sql, params).toInt();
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

inline QStringList titles(TGrid* grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

inline QString currentValue(TGrid* grid, const QString& field = QStringLiteral("dw_mc"))
{
    return grid->dataSet()->fieldValue(field).toString();
}

// Makes the row whose field reads `value` current, as a click would; its row number.
inline int selectRow(TGrid* grid, const QString& field, const QVariant& value)
{
    const int row = grid->dataSet()->locate(field, value);
    if (row >= 0)
        grid->view()->setCurrentIndex(grid->model()->index(row, 1));
    return row;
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

// Notices a dialog of type T being shown and rejects it at once, so a test
// of a refusal fails instead of hanging when the dialog opens after all.
template <class T>
class ShowWatch : public QObject {
public:
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool opened = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* dialog = qobject_cast<T*>(watched); dialog && event->type() == QEvent::Show) {
            opened = true;
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        return false;
    }
};

} // namespace party_test
