// The engine against a naive reference written straight from the
// definitions: after every step of a random history (receipts, issues,
// returns, back-dated lines, unposting, reposting, deleting, two warehouses
// and lines without one), every line that follows the moving average carries
// the average of the posted lines before it, and stock and cost answer as the
// sums over the posted lines do. The reference orders the lines itself, by
// date, then inbound before outbound, then the order in which the history
// last saved them; the stored sequence numbers must agree. Refused steps must
// leave everything as it was.
#include "core/inventory/StockAndCost.h"
#include "test_posting_fixture.h"

#include "core/base/Errors.h"
#include "support/CompanyCheck.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <vector>

using namespace cs::test;

namespace {

using Units = long long;
using Wide = __int128;

Units units(double v) { return std::llround(v * 10000.0); }

// A line's place: its date, inbound (0) before outbound (1), then when it was last saved.
using Place = std::tuple<qint64, int, long>;
const Place kEnd{std::numeric_limits<qint64>::max(), 0, 0};

struct Row {
    int autoid, store, posted, direction, type;
    Units quantity, cost;
    Place place;
    double sequence;
};

// Straight from the definition: the sums over the posted lines before
// `place` (in one warehouse, or all for 0), the average rounded half away
// from zero to 4 decimals, else the cost of the last posted line before, else 0.
Units referenceCost(const std::vector<Row>& rows, int store, const Place& place)
{
    Units quantity = 0;
    Wide value = 0;
    const Row* last = nullptr;
    for (const Row& r : rows) {
        if (!r.posted || r.place >= place || (store > 0 && r.store != store))
            continue;
        quantity += r.quantity * r.direction;
        value += Wide(r.quantity) * r.cost * r.direction;
        if (!last || r.place > last->place)
            last = &r;
    }
    if (quantity > 0) {
        const bool negative = value < 0;
        const Wide v = negative ? -value : value;
        const Wide rounded = (2 * v + quantity) / (2 * Wide(quantity));
        return Units(negative ? -rounded : rounded);
    }
    return last ? last->cost : 0;
}

bool followsAverage(int type) { return type == 21 || type == 22 || type == 23 || type == 61 || type == 62; }

} // namespace

class StockCostReferenceTest : public PostingTest {
protected:
    // Every command saves a document's lines in key order (new lines are
    // keyed in grid order, and a document has one direction).
    void saved(int documentId)
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select autoid from dbjlsub where sub_id = ? order by autoid"), {documentId});
        while (q.next())
            savedAt_[q.value(0).toInt()] = ++clock_;
    }

    std::vector<Row> rowsOf(int item)
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q,
                 QStringLiteral("select autoid, sub_ckid, sub_sh, sub_fg, sub_djlx, sub_wpsl, sub_cbj, sub_djrq, sub_blxh from dbjlsub"
                                " where sub_wpid = ?"),
                 {item});
        std::vector<Row> rows;
        while (q.next()) {
            const int autoid = q.value(0).toInt();
            const int direction = q.value(3).toInt();
            const Place place{q.value(7).toDate().toJulianDay(), direction == 1 ? 0 : 1, savedAt_.at(autoid)};
            rows.push_back({autoid, q.value(1).toInt(), q.value(2).toInt(), direction, q.value(4).toInt(), units(q.value(5).toDouble()),
                            units(q.value(6).toDouble()), place, q.value(8).toDouble()});
        }
        return rows;
    }

    void expectDefinitionsHold(int item, const QString& step)
    {
        std::vector<Row> rows = rowsOf(item);
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.place < b.place; });
        for (size_t i = 1; i < rows.size(); ++i)
            ASSERT_LT(rows[i - 1].sequence, rows[i].sequence)
                << step.toStdString() << ": line " << rows[i].autoid << " is numbered before line " << rows[i - 1].autoid;
        for (const Row& r : rows) {
            if (followsAverage(r.type)) {
                ASSERT_EQ(r.cost, referenceCost(rows, r.store, r.place)) << step.toStdString() << ": line " << r.autoid;
            }
        }
        for (int store : {0, store_, shop_}) {
            Units stock = 0;
            for (const Row& r : rows)
                if (r.posted && (store == 0 || r.store == store))
                    stock += r.quantity * r.direction;
            ASSERT_EQ(units(cs::StockQuantity(dm(), store, item)), stock) << step.toStdString() << ": store " << store;
            ASSERT_EQ(units(cs::MovingAverageCost(dm(), store, item)), referenceCost(rows, store, kEnd))
                << step.toStdString() << ": store " << store;
        }
    }

    std::map<int, long> savedAt_; // autoid → when the history last saved the line
    long clock_ = 0;
};

TEST_P(StockCostReferenceTest, RandomHistoriesKeepEveryCostEqualToTheDefinition)
{
    const int other = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
    const int items[] = {item_, other};
    std::mt19937 random(20240305);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Few days, so that lines of one date and direction meet often.
    const auto someDay = [&] { return QDate(2024, 3, 1).addDays(pick(4)); };
    const auto someStore = [&] { return pick(2) ? store_ : shop_; };
    const auto somePrice = [&] { return (100 + pick(1900)) / 100.0 + pick(4) * 0.0001; };
    std::vector<int> documents;

    for (int step = 0; step < 120; ++step) {
        QString what;
        try {
            const int choice = documents.empty() ? 0 : pick(10);
            const int it = items[pick(2)];
            if (choice <= 3) {
                const int types[] = {11, 13, 22, 62};
                const int type = types[pick(4)];
                what = QStringLiteral("receipt %1").arg(type);
                const int store = someStore();
                documents.push_back(
                    post(type, someDay(), {line(it, 1 + pick(20), somePrice(), store), line(it, 1 + pick(5), somePrice(), store)}, store));
                saved(documents.back());
            } else if (choice <= 6) {
                const int types[] = {21, 23, 61};
                const int type = types[pick(3)];
                what = QStringLiteral("issue %1").arg(type);
                const int store = someStore();
                documents.push_back(post(type, someDay(), {line(it, 1 + pick(6), somePrice(), store)}, store));
                saved(documents.back());
            } else if (choice == 7) {
                what = QStringLiteral("saved issue without a warehouse");
                documents.push_back(save(21, someDay(), {line(it, 1 + pick(3), somePrice())}, 0));
                saved(documents.back());
            } else if (choice == 8) {
                const int doc = documents[size_t(pick(int(documents.size())))];
                const bool posted = count(QStringLiteral("select sh from dbjl where ID = ?"), {doc}) == 1;
                what = QStringLiteral("%1 document %2").arg(posted ? QStringLiteral("unpost") : QStringLiteral("post")).arg(doc);
                if (posted) {
                    cs::UnpostDocumentCommand(dm(), doc);
                    saved(doc);
                } else if (count(QStringLiteral("select min(sub_ckid) from dbjlsub where sub_id = ?"), {doc}) > 0) {
                    cs::PostDocumentCommand(dm(), doc);
                    saved(doc);
                }
            } else {
                const size_t at = size_t(pick(int(documents.size())));
                what = QStringLiteral("delete document %1").arg(documents[at]);
                cs::DeleteDocument(dm(), documents[at]);
                documents.erase(documents.begin() + long(at));
            }
        } catch (const cs::Error& e) {
            // An other issue without stock before it goes out at cost 0, and
            // so at price 0, which zero prices being refused, it may not.
            ASSERT_TRUE(e.text().startsWith(ErrorText(QStringLiteral("系统产生负库存，不允许保存：")))
                        || e.text() == ErrorText(QStringLiteral("单价不允许零单价出入")))
                << what.toStdString() << ": " << e.text().toStdString();
            what += QStringLiteral(" (refused)");
        }
        for (int it : items)
            expectDefinitionsHold(it, QStringLiteral("step %1, %2").arg(step).arg(what));
    }
    EXPECT_GT(count(QStringLiteral("select count(*) from dbjlsub where sub_sh = 1")), 40) << "the history posted enough to test";
    ExpectCompanyChecksClean(dm());
}

CS_ON_EVERY_BACKEND(StockCostReferenceTest);
