/*
 * Turns a result set into print data. Each record becomes a row of the table 明细, numbered from 1
 * in 序号, and every field is also totalled through ExactSum into a 合计 variable.
 */
#include "core/money/LedgerPrintData.h"

#include "core/frame/ExactSum.h"
#include "core/system/tdblink.h"

#include <QHash>

namespace cs {

PrintData LedgerPrintData(Tdm& dm, const DataSet& rows, const QVariantMap& variables)
{
    PrintData data;
    data.variables = variables;
    data.variables.insert(QStringLiteral("公司名称"), CompanyHeading(dm));
    const QStringList fields = rows.fields();
    QHash<QString, ExactSum> sums;
    PrintRows& table = data.tables[QStringLiteral("明细")];
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantMap row;
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant v = rows.value(r, f);
            row.insert(fields[f], v);
            sums[fields[f]].add(v); // texts add nothing
        }
        // Inserted after the fields, so 序号 replaces any query column of that name. For example,
        // the third record gets 3.
        row.insert(QStringLiteral("序号"), r + 1);
        table << row;
    }
    for (const QString& f : fields)
        data.variables.insert(QStringLiteral("合计") + f, sums.value(f).value());
    return data;
}

} // namespace cs
