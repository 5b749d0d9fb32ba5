#pragma once
// A company for the document screen tests: a warehouse, a supplier and a
// customer, each holding two items of its own (region = the party's name),
// and a clerk's keyboard on a document screen: the party typed and taken
// with Enter, lines typed by item number through the quick pick.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/DocumentCommands.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/PostedDocuments.h"
#include "support/ScreenCompany.h"
#include "ui/document/DocumentScreen.h"
#include "ui/document/ItemQuickPick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace doc_test {

struct Company {
    int store = 0, supplier = 0, customer = 0;
    int bolt = 0, nut = 0;  // the supplier's: A01 螺栓, A02 螺母
    int lamp = 0, desk = 0; // the customer's: B01 台灯, B02 书桌
};

// An item held for the party: region = the party's name, under the category
// named after it when there is one.
inline int MakeItem(const QString& number, const QString& name, const QString& partyName)
{
    QString parent = cs::Scalar(Tdm::current(), QStringLiteral("select WP_CCBM from jc_wpinfo where WP_MC = ?"), {partyName}).toString();
    if (parent.isEmpty())
        parent = QStringLiteral("00000");
    return cs::test::NewItem(Tdm::current(), name, number, {.parentCode = parent, .unit = QStringLiteral("个"), .region = partyName});
}

inline Company MakeCompany()
{
    Tdm& dm = Tdm::current();
    Company c;
    c.store = cs::test::NewWarehouse(dm, QStringLiteral("01"), QStringLiteral("总仓"));
    c.supplier = cs::test::NewParty(dm, QStringLiteral("甲供应商"), QStringLiteral("G"));
    c.customer = cs::test::NewParty(dm, QStringLiteral("乙客户"), QStringLiteral("K"));
    c.bolt = MakeItem(QStringLiteral("A01"), QStringLiteral("螺栓"), QStringLiteral("甲供应商"));
    c.nut = MakeItem(QStringLiteral("A02"), QStringLiteral("螺母"), QStringLiteral("甲供应商"));
    c.lamp = MakeItem(QStringLiteral("B01"), QStringLiteral("台灯"), QStringLiteral("乙客户"));
    c.desk = MakeItem(QStringLiteral("B02"), QStringLiteral("书桌"), QStringLiteral("乙客户"));
    return c;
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
    cs::DocumentLine l = cs::test::PlainLine(p.itemId, p.quantity, p.price);
    l.orderId = p.deliveryId;
    l.linkedLineId = p.deliveryLineId;
    return cs::SaveAndPostDocument(Tdm::current(), cs::test::NewHeader(p.type, QDate::currentDate(), p.partyId, c.store, p.number), {l});
}

// Stock of an item received from the supplier.
inline int PostStock(const Company& c, int item, double quantity, double price)
{
    return PostLine(c, {11, c.supplier, QStringLiteral("STOCK%1").arg(item), item, quantity, price});
}

// The focused widget: the open cell editor or the field that has the focus.
inline QWidget* Focused() { return QApplication::focusWidget(); }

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

inline int Count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(Tdm::current(), sql, params).toInt(); }

} // namespace doc_test
