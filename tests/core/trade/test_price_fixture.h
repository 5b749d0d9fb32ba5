#pragma once
// What the price tests build on: items numbered in the order a test makes
// them, price records written as any writer stores them, and stored values
// read back in their shortest exact form whatever the backend's types.
#include "core/db/Sql.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/inventory/PriceRecords.h"
#include "core/system/CurrentOperator.h"
#include "support/CompanyDb.h"
#include "support/Days.h"
#include "support/MasterData.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

class PriceTest : public cs::test::CompanyTest {
protected:
    void TearDown() override
    {
        cs::SetCurrentOperator(nullptr);
        CompanyTest::TearDown();
    }

    // An item numbered in the order the test makes them.
    int item(const QString& name, const QString& model = {})
    {
        return cs::test::NewItem(dm(), name, QStringLiteral("P%1").arg(++items_), {.model = model});
    }
    int record(int partyId, int itemId, const QDateTime& date, double price, const QString& kind = QStringLiteral("K"))
    {
        TJC_KHWPZL r(dm());
        r.setdwid(partyId);
        r.setwpid(itemId);
        r.setdjrq(date);
        r.setwpdj(price);
        r.setzqdj(price);
        r.setkhlb(kind);
        r.setly(QStringLiteral("手动"));
        cs::StorePriceRecord(r);
        return r.id();
    }
    int record(int partyId, int itemId, const QDate& date, double price, const QString& kind = QStringLiteral("K"))
    {
        return record(partyId, itemId, QDateTime(date, QTime(0, 0)), price, kind);
    }
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // The first row of `sql`, columns joined by '/'.
    QString rowText(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, sql, params);
        if (!q.next())
            return QStringLiteral("<no row>");
        QStringList out;
        for (int i = 0; i < q.record().count(); ++i) {
            bool number = false;
            const double d = q.value(i).toString().toDouble(&number);
            out << (number ? QString::number(d, 'f', QLocale::FloatingPointShortest) : q.value(i).toString());
        }
        return out.join(QLatin1Char('/'));
    }

private:
    int items_ = 0;
};
