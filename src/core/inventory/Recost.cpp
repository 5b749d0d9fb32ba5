/*
 * Recomputes the moving-average cost of an item's lines that follow a given posting sequence
 * number. It reads those later lines once, rebuilds per-warehouse and overall sums as they stood
 * at that number by taking the later posted lines off the totals, then walks the later lines in
 * order, giving each average-cost line the current average and adding posted lines back. Changed
 * costs go through CostWriter in batched updates; its flush must run at the end or the last batch
 * is never written.
 */
#include "core/inventory/Recost.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/LineSums.h"

#include <QHash>
#include <optional>
#include <vector>

namespace cs {
namespace {

// Cost is held in Units so a new cost compares exactly with the stored one.
struct LaterLine {
    int autoid = 0;
    int warehouseId = 0;
    bool posted = false;
    int direction = 0;
    double quantity = 0;
    Units cost = 0;
    int type = 0;
    double sequence = 0;
};

std::vector<LaterLine> readLaterLines(Tdm& dm, int itemId, double sequence)
{
    // Ordered by number, then autoid, so lines with equal numbers are adjacent, as the group walk
    // below needs.
    QSqlQuery& q = ExecCached(dm,
                              QStringLiteral("select autoid, sub_ckid, sub_sh, sub_fg, sub_wpsl, sub_cbj, sub_djlx, sub_blxh from dbjlsub"
                                             " where sub_wpid = ? and sub_blxh > ? order by sub_blxh, autoid"),
                              {itemId, sequence});
    std::vector<LaterLine> lines;
    while (q.next())
        lines.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() == 1, q.value(3).toInt(), q.value(4).toDouble(),
                         ToUnits(q.value(5).toDouble()), q.value(6).toInt(), q.value(7).toDouble()});
    q.finish();
    return lines;
}

// Writes new costs, many lines per statement: on a server each statement is
// a round trip.
class CostWriter {
public:
    explicit CostWriter(Tdm& dm) : dm_(dm) {}
    void add(int autoid, Units cost)
    {
        params_ << autoid << FromUnits(cost);
        // 1000 rows fill 2000 parameters, two per row, before a statement is sent.
        if (params_.size() == 2 * kBatch)
            flush();
    }
    void flush()
    {
        if (params_.isEmpty())
            return;
        const int rows = int(params_.size() / 2);
        QStringList values;
        values.reserve(rows);
        for (int i = 0; i < rows; ++i)
            values << QStringLiteral("(cast(? as integer), cast(? as numeric(18,4)))");
        // One update joins the values list; the casts give the bound parameters integer and
        // numeric types.
        Exec(dm_,
             QStringLiteral("with v (id, c) as (values %1) update dbjlsub set sub_cbj = v.c from v where dbjlsub.autoid = v.id")
                 .arg(values.join(QLatin1Char(','))),
             params_);
        params_.clear();
    }

private:
    static constexpr int kBatch = 1000;
    Tdm& dm_;
    QVariantList params_;
};

} // namespace

// Lines of these kinds take the running average as cost; all other kinds keep their own cost.
bool FollowsAverageCost(int documentType)
{
    switch (static_cast<DocType>(documentType)) {
    case DocType::SalesDelivery:
    case DocType::SalesReturn:
    case DocType::OtherIssue:
    case DocType::Loss:
    case DocType::Overflow: return true;
    default: return false;
    }
}

int RecostLaterLines(Tdm& dm, int itemId, double sequence)
{
    const std::vector<LaterLine> later = readLaterLines(dm, itemId, sequence);
    if (later.empty())
        return 0;

    // Sums up to and including `sequence`: the totals less the later posted lines.
    QHash<int, StockSums> store;
    StockSums all;
    const QMap<int, StockSums> totals = ReadTotalsByWarehouse(dm, itemId);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        store[it.key()] = it.value();
        all += it.value();
    }
    // Only posted lines are taken off, matching the lines that are added back below.
    for (const LaterLine& l : later) {
        if (!l.posted)
            continue;
        const StockSums share = LineShare(l.direction, l.quantity, FromUnits(l.cost));
        store[l.warehouseId] -= share;
        all -= share;
    }

    // The last posted cost per warehouse (key 0: over all), read when first needed.
    QHash<int, Units> lastCost;
    // Read once per key on first use, then kept and updated as posted lines pass.
    const auto lastCostOf = [&](int key) {
        auto it = lastCost.find(key);
        if (it == lastCost.end())
            it = lastCost.insert(key, ToUnits(LastPostedCost(dm, key, itemId, sequence)));
        return *it;
    };

    CostWriter writer(dm);
    int changed = 0;
    std::vector<LaterLine> group;
    for (size_t i = 0; i < later.size();) {
        // A group of equal numbers: costs first, from the sums before them.
        size_t end = i;
        // Lines sharing one number form a group, costed from the sums before any of them.
        while (end < later.size() && later[end].sequence == later[i].sequence)
            ++end;
        group.assign(later.begin() + long(i), later.begin() + long(end));
        for (LaterLine& l : group) {
            if (!FollowsAverageCost(l.type))
                continue;
            // A warehouse id of 0 or below uses the overall sums.
            const int key = l.warehouseId > 0 ? l.warehouseId : 0;
            const StockSums& sums = key > 0 ? store[key] : all;
            // With quantity 10 and value 25 the cost is 2.5; with quantity 0 or below the last
            // posted cost is used.
            const Units cost = sums.quantity > 0 ? PriceUnits(sums.value, sums.quantity) : lastCostOf(key);
            if (cost != l.cost) {
                l.cost = cost;
                writer.add(l.autoid, cost);
                ++changed;
            }
        }
        // Only after the whole group is costed do its posted lines enter the sums, so lines of one
        // number never see each other; unposted lines get a cost but move no stock.
        for (const LaterLine& l : group) {
            if (!l.posted)
                continue;
            const StockSums share = LineShare(l.direction, l.quantity, FromUnits(l.cost));
            store[l.warehouseId] += share;
            all += share;
            if (l.warehouseId > 0)
                lastCost[l.warehouseId] = l.cost;
            // Key 0 tracks the last posted cost over all warehouses.
            lastCost[0] = l.cost;
        }
        i = end;
    }
    // Writes the last partial batch.
    writer.flush();
    // The count of lines whose cost changed; 0 when there were no later lines.
    return changed;
}

} // namespace cs
