#include "core/check/CompanyCheck.h"

#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <iterator>

namespace cs {

const QString kCheckStockTotals = QStringLiteral("库存合计");
const QString kCheckLineCosts = QStringLiteral("成本价");
const QString kCheckPartyLedger = QStringLiteral("往来账");
const QString kCheckAccountLedger = QStringLiteral("账户流水");
const QString kCheckInvoiced = QStringLiteral("开票数量");
const QString kCheckOrders = QStringLiteral("订单执行");
const QString kCheckOrphans = QStringLiteral("孤立记录");
const QString kCheckNumbers = QStringLiteral("单据编号重复");
const QString kCheckSchemaObjects = QStringLiteral("数据库对象");

namespace {

// One snapshot for every group: SQLite's deferred transaction and
// PostgreSQL's repeatable read both keep what the first read saw, so the
// groups compare one state of the company while clients go on writing.
// Inside a caller's transaction (a restore checking what it restored) the
// check reads that transaction's state instead.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Tdm& dm) : dm_(dm)
    {
        if (dm_.transactionDepth > 0)
            return;
        Exec(dm_, dm_.backend() == Backend::Postgres ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                                     : QStringLiteral("BEGIN"));
        open_ = true;
    }
    ~ReadSnapshot()
    {
        if (!open_)
            return;
        QSqlQuery q(dm_.adoc);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Tdm& dm_;
    bool open_ = false;
};

struct Group {
    const QString& name;
    void (*run)(Tdm&, check::ProblemList&);
};

} // namespace

QList<CheckProblem> CheckCompany(Tdm& dm, const CheckProgress& progress)
{
    const Group groups[] = {
        {kCheckStockTotals, &check::CheckStockAndCosts},    {kCheckPartyLedger, &check::CheckPartyLedger},
        {kCheckAccountLedger, &check::CheckAccountLedger},  {kCheckInvoiced, &check::CheckInvoicedQuantities},
        {kCheckOrders, &check::CheckOrderFigures},          {kCheckOrphans, &check::CheckOrphanRows},
        {kCheckNumbers, &check::CheckDuplicateNumbers},     {kCheckSchemaObjects, &check::CheckSchemaObjects},
    };
    const int total = int(std::size(groups));
    ReadSnapshot snapshot(dm);
    check::ProblemList problems;
    for (int i = 0; i < total; ++i) {
        if (progress)
            progress(i, total, groups[i].name);
        groups[i].run(dm, problems);
    }
    if (progress)
        progress(total, total, QString());
    return problems.take();
}

} // namespace cs
