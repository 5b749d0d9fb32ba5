// Stock totals and line costs, replayed in one pass over the posted lines in
// posting order (item, then sub_blxh): the sums per item and warehouse that
// kc_wpck must hold, and for every line whose cost the engine derives, the
// cost the engine's rules give at its place in the sequence. One query reads
// the lines; the averages are carried along in memory, as the recost does.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/LineSums.h"
#include "core/inventory/Recost.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace cs::check {
namespace {

struct PostedLine {
    int autoid = 0;
    int warehouseId = 0;
    int direction = 0;
    double quantity = 0;
    Units cost = 0;
    int type = 0;
    double sequence = 0;
    QDate date;
};

// Sums of one warehouse (or of all), and the costs of the last posted lines
// before the point: several when their numbers are equal, since which of
// them the engine takes as "the last" is not defined.
struct Running {
    StockSums sums;
    double lastSequence = -1;
    std::vector<Units> lastCosts;

    void add(const PostedLine& l)
    {
        sums += LineShare(l.direction, l.quantity, FromUnits(l.cost));
        if (l.sequence != lastSequence) {
            lastSequence = l.sequence;
            lastCosts.clear();
        }
        lastCosts.push_back(l.cost);
    }
    // Whether `cost` is the moving average before the point (with no stock
    // there: the cost of a last line before it, 0 before the first line).
    bool accepts(Units cost, Units* expected) const
    {
        if (sums.quantity > 0) {
            *expected = PriceUnits(sums.value, sums.quantity);
            return cost == *expected;
        }
        *expected = lastCosts.empty() ? 0 : lastCosts.front();
        if (lastCosts.empty())
            return cost == 0;
        return std::find(lastCosts.begin(), lastCosts.end(), cost) != lastCosts.end();
    }
};

struct ItemCosting {
    QString number;
    bool setCost = false;
    // Approved set costs by registration date (latest registration of a date last).
    std::vector<std::pair<QDateTime, Units>> setCosts;

    // The set cost valid at `day`, or 0 (CostPriceAt).
    Units setCostAt(const QDate& day) const
    {
        const QDateTime end(day, QTime(0, 0));
        Units found = 0;
        for (const auto& [from, cost] : setCosts)
            if (from <= end)
                found = cost;
        return found;
    }
};

QDate dateOf(const QVariant& v)
{
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.date() : v.toDate();
}

QHash<int, ItemCosting> readItems(Tdm& dm)
{
    QHash<int, ItemCosting> items;
    ForEachRow(dm, QStringLiteral("select ID, WP_NO, wp_cbhx from jc_wpinfo"), {}, [&](const QSqlQuery& q) {
        ItemCosting& f = items[q.value(0).toInt()];
        f.number = q.value(1).toString();
        f.setCost = UsesSetCost(q.value(2).toString());
    });
    ForEachRow(dm, QStringLiteral("select WPID, DJRQ, CBJ from cb_cbinfo where ZT = 1 and DJRQ is not null order by WPID, DJRQ, AUTOID"), {},
               [&](const QSqlQuery& q) {
                   items[q.value(0).toInt()].setCosts.emplace_back(q.value(1).toDateTime(), ToUnits(q.value(2).toDouble()));
               });
    return items;
}

QHash<int, QString> readWarehouses(Tdm& dm)
{
    QHash<int, QString> out;
    ForEachRow(dm, QStringLiteral("select ID, CK_NO from jc_ckinfo"), {}, [&](const QSqlQuery& q) { out[q.value(0).toInt()] = q.value(1).toString(); });
    return out;
}

using StoreKey = std::pair<int, int>; // item, warehouse

// The stored totals, as whole units.
std::map<StoreKey, StockSums> readStoredTotals(Tdm& dm)
{
    std::map<StoreKey, StockSums> out;
    ForEachRow(dm, QStringLiteral("select wpid, ckid, cast(sl as text), cast(je as text) from kc_wpck"), {}, [&](const QSqlQuery& q) {
        out[{q.value(0).toInt(), q.value(1).toInt()}] = {Units(ParseUnits(q.value(2))), ParseUnits(q.value(3))};
    });
    return out;
}

struct CostProblem {
    int autoid = 0;
    int itemId = 0;
    int warehouseId = 0;
    Units expected = 0;
    Units found = 0;
};

// The replay of one item's lines, group by group of equal numbers.
class ItemReplay {
public:
    ItemReplay(const ItemCosting* facts, std::vector<CostProblem>& problems) : facts_(facts), problems_(problems) {}

    void group(int itemId, const std::vector<PostedLine>& lines)
    {
        for (const PostedLine& l : lines)
            checkCost(itemId, l);
        for (const PostedLine& l : lines) {
            stores_[l.warehouseId].add(l);
            all_.add(l);
        }
    }

private:
    void checkCost(int itemId, const PostedLine& l)
    {
        Units expected = l.cost;
        bool right = true;
        if (facts_ && facts_->setCost) {
            expected = facts_->setCostAt(l.date);
            right = l.cost == expected;
        } else if (FollowsAverageCost(l.type)) {
            const Running& r = l.warehouseId > 0 ? stores_[l.warehouseId] : all_;
            right = r.accepts(l.cost, &expected);
        }
        if (!right)
            problems_.push_back({l.autoid, itemId, l.warehouseId, expected, l.cost});
    }

    const ItemCosting* facts_;
    std::vector<CostProblem>& problems_;
    QHash<int, Running> stores_;
    Running all_;
};

// Number and kind of the documents of the lines named.
QHash<int, QString> documentsOf(Tdm& dm, const std::vector<CostProblem>& problems)
{
    QHash<int, QString> out;
    if (problems.empty())
        return out;
    QStringList marks;
    QVariantList ids;
    for (const CostProblem& p : problems) {
        marks << QStringLiteral("?");
        ids << p.autoid;
    }
    ForEachRow(dm,
               QStringLiteral("select s.autoid, d.djbh, t.lxmc from dbjlsub s left join dbjl d on d.ID = s.sub_id"
                              " left join sys_djlx t on t.djlx = s.sub_djlx where s.autoid in (%1)")
                   .arg(marks.join(QLatin1Char(','))),
               ids, [&](const QSqlQuery& q) {
                   out[q.value(0).toInt()] = QStringLiteral("%1 %2").arg(q.value(2).toString(), q.value(1).toString()).trimmed();
               });
    return out;
}

} // namespace

void CheckStockAndCosts(Tdm& dm, ProblemList& out)
{
    const QHash<int, ItemCosting> items = readItems(dm);
    const QHash<int, QString> warehouses = readWarehouses(dm);
    const auto itemText = [&](int id) { return items.contains(id) ? items[id].number : QStringLiteral("(ID %1)").arg(id); };
    const auto storeText = [&](int id) { return id == 0 ? QStringLiteral("(无仓库)") : warehouses.value(id, QStringLiteral("(ID %1)").arg(id)); };

    std::map<StoreKey, StockSums> lineTotals;
    std::vector<CostProblem> costProblems;
    std::unique_ptr<ItemReplay> replay;
    int currentItem = 0;
    bool started = false;
    std::vector<PostedLine> group;
    const auto flush = [&] {
        if (!group.empty())
            replay->group(currentItem, group);
        group.clear();
    };

    ForEachRow(dm,
               QStringLiteral("select sub_wpid, autoid, sub_ckid, sub_fg, sub_wpsl, sub_cbj, sub_djlx, sub_blxh, sub_djrq"
                              " from dbjlsub where sub_sh = 1 order by sub_wpid, sub_blxh"),
               {}, [&](const QSqlQuery& q) {
                   const int itemId = q.value(0).toInt();
                   const PostedLine l{q.value(1).toInt(),   q.value(2).toInt(),        q.value(3).toInt(), q.value(4).toDouble(),
                                      ToUnits(q.value(5).toDouble()), q.value(6).toInt(), q.value(7).toDouble(), dateOf(q.value(8))};
                   if (!started || itemId != currentItem) {
                       flush();
                       currentItem = itemId;
                       started = true;
                       const auto it = items.constFind(itemId);
                       replay = std::make_unique<ItemReplay>(it == items.cend() ? nullptr : &it.value(), costProblems);
                   } else if (!group.empty() && group.front().sequence != l.sequence) {
                       flush();
                   }
                   group.push_back(l);
                   lineTotals[{itemId, l.warehouseId}] += LineShare(l.direction, l.quantity, FromUnits(l.cost));
               });
    flush();

    // Totals: every key either side has; a stored row of zeros matches no lines.
    const std::map<StoreKey, StockSums> stored = readStoredTotals(dm);
    std::map<StoreKey, std::pair<StockSums, StockSums>> both;
    for (const auto& [key, sums] : lineTotals)
        both[key].first = sums;
    for (const auto& [key, sums] : stored)
        both[key].second = sums;
    for (const auto& [key, sides] : both) {
        const StockSums& lines = sides.first;
        const StockSums& kept = sides.second;
        if (lines.quantity == kept.quantity && lines.value == kept.value)
            continue;
        out.add(kCheckStockTotals,
                QStringLiteral("物品 %1 仓库 %2：库存数量应为 %3，实为 %4；库存金额应为 %5，实为 %6")
                    .arg(itemText(key.first), storeText(key.second), UnitsText(lines.quantity), UnitsText(kept.quantity),
                         UnitsText(Units(lines.value / 10000)), UnitsText(Units(kept.value / 10000))),
                {QStringLiteral("kc_wpck wpid=%1 ckid=%2").arg(key.first).arg(key.second)});
    }

    // Only the lines shown need their document named.
    const std::vector<CostProblem> shown(costProblems.begin(),
                                         costProblems.begin() + long(std::min(costProblems.size(), size_t(ProblemList::kShown))));
    const QHash<int, QString> documents = documentsOf(dm, shown);
    for (const CostProblem& p : costProblems)
        out.add(kCheckLineCosts,
                QStringLiteral("%1 物品 %2 仓库 %3：成本价应为 %4，实为 %5")
                    .arg(documents.value(p.autoid), itemText(p.itemId), storeText(p.warehouseId), UnitsText(p.expected), UnitsText(p.found)),
                {RowName(QStringLiteral("dbjlsub"), QStringLiteral("autoid"), p.autoid)});
}

} // namespace cs::check
