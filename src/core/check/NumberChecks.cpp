// A number names one document of its kind: "调阅单据", the command line and
// the printed papers find documents by it. Every table of documents is
// grouped by kind and number; a number held more than once is reported with
// the keys holding it.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"

namespace cs::check {
namespace {

struct NumberedTable {
    const char* table;
    const char* key;
    const char* kind;   // column of the kind; empty: one kind, `label`
    const char* number; // column of the number
    const char* label;  // the kind's name where the column is a code; empty: KindName
};

QString kindText(const NumberedTable& t, const QVariant& kind)
{
    if (*t.label)
        return QString::fromUtf8(t.label) + (kind.toString() == QLatin1String("C") ? QStringLiteral("（采购）")
                                              : kind.toString() == QLatin1String("X") ? QStringLiteral("（销售）")
                                                                                     : QString());
    return KindName(kind.toInt());
}

} // namespace

void CheckDuplicateNumbers(Tdm& dm, ProblemList& out)
{
    static const NumberedTable tables[] = {
        {"dbjl", "ID", "DJLX", "djbh", ""},   {"xs_dd", "ID", "djlx", "DJBH", ""}, {"sfd", "ID", "DJLX", "DJBH", ""},
        {"ql_txzz", "ID", "", "DJBH", "提现或转账"}, {"kp", "ID", "lx", "djbh", "开票单"},
    };
    for (const NumberedTable& t : tables) {
        // The keys holding each repeated number, in key order.
        const QString table = QString::fromLatin1(t.table), key = QString::fromLatin1(t.key), number = QString::fromLatin1(t.number);
        const QString kind = QString::fromLatin1(t.kind);
        const QString sql = kind.isEmpty()
            ? QStringLiteral("select '', x.%3, x.%2 from %1 x join (select %3 as n from %1 where %3 <> '' group by %3 having count(*) > 1) g"
                             " on g.n = x.%3 order by 2, 3")
                  .arg(table, key, number)
            : QStringLiteral("select x.%3, x.%4, x.%2 from %1 x join (select %3 as k, %4 as n from %1 where %4 <> ''"
                             " group by %3, %4 having count(*) > 1) g on g.k = x.%3 and g.n = x.%4 order by 1, 2, 3")
                  .arg(table, key, kind, number);
        QString lastKind, lastNumber;
        QStringList keys;
        QVariant kindValue;
        const auto report = [&] {
            if (keys.isEmpty())
                return;
            QStringList rows;
            for (const QString& k : std::as_const(keys))
                rows << RowName(table, key, k);
            out.add(kCheckNumbers, QStringLiteral("%1 编号 %2 被 %3 张单据使用").arg(kindText(t, kindValue), lastNumber).arg(keys.size()), rows);
            keys.clear();
        };
        ForEachRow(dm, sql, {}, [&](const QSqlQuery& q) {
            if (q.value(0).toString() != lastKind || q.value(1).toString() != lastNumber)
                report();
            kindValue = q.value(0);
            lastKind = kindValue.toString();
            lastNumber = q.value(1).toString();
            keys << q.value(2).toString();
        });
        report();
    }
}

} // namespace cs::check
