#pragma once
// A company for the document screen tests: a warehouse, a supplier and a
// customer, each holding two items of its own (region = the party's name),
// and a clerk's keyboard on a document screen: the party typed and taken
// with Enter, lines typed by item number through the quick pick.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "ui/document/DocumentScreen.h"
#include "ui/document/ItemQuickPick.h"
#include "core/system/tdblink.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "support/GridProbe.h"
#include "support/ScreenCompany.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace doc_test {

struct Company {
    int store = 0, supplier = 0, customer = 0;
    int bolt = 0, nut = 0;       // the supplier's: A01 螺栓, A02 螺母
    int lamp = 0, desk = 0;      // the customer's: B01 台灯, B02 书桌
};

inline int MakeParty(const QString& name, const QString& kind)
{
    cs::PartyCard card;
    card.name = name;
    card.kind = kind;
    return cs::SavePartyCard(Tdm::current(), card, {});
}

// An item held for the party: under the category named after it.
inline int MakeItem(const QString& number, const QString& name, const QString& partyName, double purchasePrice = 0)
{
    cs::ItemCard card;
    card.number = number;
    card.name = name;
    card.unit = QStringLiteral("个");
    card.region = partyName;
    card.purchasePrice = purchasePrice;
    card.parentCode = cs::Scalar(Tdm::current(), QStringLiteral("select WP_CCBM from jc_wpinfo where WP_MC = ?"), {partyName})
                          .toString();
    if (card.parentCode.isEmpty())
        card.parentCode = QStringLiteral("00000");
    return cs::SaveItem(Tdm::current(), card);
}

inline Company MakeCompany()
{
    Company c;
    c.store = cs::SaveWarehouse(Tdm::current(), {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});
    c.supplier = MakeParty(QStringLiteral("甲供应商"), QStringLiteral("G"));
    c.customer = MakeParty(QStringLiteral("乙客户"), QStringLiteral("K"));
    c.bolt = MakeItem(QStringLiteral("A01"), QStringLiteral("螺栓"), QStringLiteral("甲供应商"));
    c.nut = MakeItem(QStringLiteral("A02"), QStringLiteral("螺母"), QStringLiteral("甲供应商"));
    c.lamp = MakeItem(QStringLiteral("B01"), QStringLiteral("台灯"), QStringLiteral("乙客户"));
    c.desk = MakeItem(QStringLiteral("B02"), QStringLiteral("书桌"), QStringLiteral("乙客户"));
    return c;
}

inline void SetOption(int id, bool on)
{
    cs::Exec(Tdm::current(), QStringLiteral("update sys_xtcs set value1 = ? where ID = ?"), {on ? 1 : 0, id});
    Tdm::current().link().LoadParameters();
}

// A posted document of one line in the warehouse, through the core
// commands; a return names the delivery and delivery line it takes back.
struct PostedLine {
    int type = 11;
    int partyId = 0;
    QString number;
    int itemId = 0;
    double quantity = 0, price = 0;
    int deliveryId = 0, deliveryLineId = 0;
};
inline int PostLine(const Company& c, const PostedLine& p)
{
    cs::DocumentHeader h;
    h.type = p.type;
    h.date = QDate::currentDate();
    h.partyId = p.partyId;
    h.number = p.number;
    h.warehouseId = c.store;
    cs::DocumentLine l;
    l.itemId = p.itemId;
    l.quantity = p.quantity;
    l.price = l.priceExTax = l.costPrice = l.priceBeforeDiscount = p.price;
    l.amount = p.quantity * p.price;
    l.discountFactor = 1;
    l.orderId = p.deliveryId;
    l.linkedLineId = p.deliveryLineId;
    return cs::SaveAndPostDocument(Tdm::current(), h, {l});
}

// Stock of an item received from the supplier.
inline int PostStock(const Company& c, int item, double quantity, double price)
{
    return PostLine(c, {11, c.supplier, QStringLiteral("STOCK%1").arg(item), item, quantity, price});
}

// The focused widget: the open cell editor or the field that has the focus.
inline QWidget* Focused()
{
    return QApplication::focusWidget();
}

// Enter on the focused widget; a cell editor commits in the next turn of the event loop.
inline void PressEnter()
{
    QTest::keyClick(Focused(), Qt::Key_Return);
    QTest::qWait(0);
}

// Replaces the focused field's text and presses Enter.
inline void TypeAndEnter(const QString& text)
{
    QWidget* w = Focused();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // Chinese arrives through the input method, not as key strokes.
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (edit && text.toLatin1() != text.toUtf8())
        edit->insert(text);
    else
        QTest::keyClicks(w, text);
    PressEnter();
}

// A line typed as a clerk does: the item number, Enter, Enter in the quick
// pick, the quantity and, when given, the price cell reached after it;
// then Enter until a new line opens.
struct TypedLine {
    QString item;
    QString quantity;
    QString price; // typed into the next cell after the quantity; empty: kept
};

inline void TypeLine(cs::DocumentScreen& screen, const TypedLine& line)
{
    QTableView* view = screen.grid()->view();
    const int row = view->currentIndex().row();
    TypeAndEnter(line.item);
    QTRY_VERIFY(screen.quickPick()->isVisible());
    QTest::keyClick(screen.quickPick()->grid()->view(), Qt::Key_Return);
    QTest::qWait(0);
    QTRY_VERIFY(!screen.quickPick()->isVisible());
    TypeAndEnter(line.quantity);
    if (!line.price.isEmpty())
        TypeAndEnter(line.price);
    for (int i = 0; i < 30 && view->currentIndex().row() == row; ++i)
        PressEnter();
    QCOMPARE(view->currentIndex().row(), row + 1);
}

// From the party field: the party typed and taken, Enter through the header
// into the grid, then the lines.
inline void EnterDocument(cs::DocumentScreen& screen, const QString& party, const QVector<TypedLine>& lines)
{
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Posted lines need a warehouse: the company's first unless one is chosen.
    if (screen.warehouseBox()->currentIndex() <= 0 && screen.warehouseBox()->count() > 1)
        screen.warehouseBox()->setCurrentIndex(1);
    screen.partyEdit()->setFocus();
    TypeAndEnter(party);
    QCOMPARE(screen.party().name, party);
    for (int i = 0; i < 20 && Focused() && !screen.grid()->isAncestorOf(Focused()); ++i)
        PressEnter();
    QVERIFY(screen.grid()->isAncestorOf(Focused()));
    for (const TypedLine& l : lines)
        TypeLine(screen, l);
}

// Saving a new document refused before anything is written: with the party
// typed when `party` is given, else without one.
inline void ExpectSaveRefused(cs::DocumentScreen& screen, const QString& party, const QString& message,
                              const cs::test::MessageRecorder& messages)
{
    screen.startNew();
    if (!party.isEmpty()) {
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.partyEdit()->setFocus();
        TypeAndEnter(party);
    }
    QVERIFY(!screen.save(false));
    QCOMPARE(messages.infos, QStringList{message});
    QCOMPARE(messages.captions, QStringList{QStringLiteral("提示")});
    QCOMPARE(cs::Scalar(Tdm::current(), QStringLiteral("select count(*) from dbjl")).toInt(), 0);
}

inline void Press(cs::DocumentScreen& screen, const QString& caption)
{
    QAbstractButton* b = screen.button(caption);
    QVERIFY2(b, qPrintable(caption));
    QVERIFY2(b->isEnabled(), qPrintable(caption));
    b->click();
}

inline int Count(const QString& sql, const QVariantList& params = {})
{
    return cs::Scalar(Tdm::current(), sql, params).toInt();
}

} // namespace doc_test
