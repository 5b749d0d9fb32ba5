#pragma once
// A company with parties, items and warehouses for the posting engine's
// tests, and short ways to save and post documents and read lines back.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/DocumentCommands.h"
#include "core/base/NumberText.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"
#include "support/PostedDocuments.h"

#include <QSqlQuery>

namespace cs::test {

class PostingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (IsSkipped())
            return;
        supplier_ = NewParty(dm(), QStringLiteral("供应商甲"), QStringLiteral("G"));
        customer_ = NewParty(dm(), QStringLiteral("客户乙"), QStringLiteral("K"));
        store_ = NewWarehouse(dm(), QStringLiteral("01"), QStringLiteral("总仓"));
        shop_ = NewWarehouse(dm(), QStringLiteral("02"), QStringLiteral("门市"));
        item_ = NewItem(dm(), QStringLiteral("螺丝"), QStringLiteral("A01"));
    }

    int partyFor(int type) const { return type == 11 || type == 12 ? supplier_ : type == 21 || type == 22 ? customer_ : 0; }
    cs::DocumentHeader header(int type, const QDate& date, int warehouse = -1)
    {
        return NewHeader(type, date, partyFor(type), warehouse < 0 ? store_ : warehouse, QStringLiteral("D%1").arg(++numbers_));
    }
    // A line as the screens fill it: `price` excludes tax and is what a
    // receipt costs; the line is taxed at 13 % and discounted by 0.9, so its
    // price, price excluding tax and price before discount all differ, and an
    // engine that took one for another would show it. Tests about something
    // else use PlainLine.
    static constexpr double kTaxRate = 13, kDiscount = 0.9;
    cs::DocumentLine line(int item, double quantity, double price, int warehouse = 0)
    {
        cs::DocumentLine l = PlainLine(item, quantity, price, warehouse);
        l.taxRate = kTaxRate;
        l.discountFactor = kDiscount;
        l.price = cs::RoundHalfAway(price * (1 + kTaxRate / 100), 4);
        l.priceBeforeDiscount = cs::RoundHalfAway(l.price / kDiscount, 4);
        l.amount = cs::RoundHalfAway(quantity * l.price, 4);
        return l;
    }
    int post(int type, const QDate& date, const QVector<cs::DocumentLine>& lines, int warehouse = -1)
    {
        return cs::SaveAndPostDocument(dm(), header(type, date, warehouse), lines);
    }
    int save(int type, const QDate& date, const QVector<cs::DocumentLine>& lines, int warehouse = -1)
    {
        return cs::SaveDocument(dm(), header(type, date, warehouse), lines);
    }

    double scalar(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toDouble(); }
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // The cost price of the document's first line.
    double costOf(int documentId)
    {
        return scalar(QStringLiteral("select sub_cbj from dbjlsub where sub_id = ? order by autoid limit 1"), {documentId});
    }

    int supplier_ = 0, customer_ = 0, store_ = 0, shop_ = 0, item_ = 0;
    int numbers_ = 0;
};

} // namespace cs::test
