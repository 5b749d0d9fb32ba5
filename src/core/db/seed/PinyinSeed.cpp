/*
 * Builds the (character, pinyin) rows from the shipped PinyinTable plus ASCII letters and digits.
 * SeedPinyinTable writes exactly those rows into RS_HZZD as multi-row inserts of up to 400 rows
 * each.
 */
#include "core/db/seed/PinyinSeed.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/seed/PinyinTable.h"

#include <algorithm>

namespace cs {

QVector<std::pair<QString, QString>> PinyinRows()
{
    QVector<std::pair<QString, QString>> rows;
    // The capacity covers the ideograph range plus 62 ASCII rows: 26 lower-case letters, 26
    // upper-case letters and 10 digits.
    rows.reserve(0x9FFF - 0x4E00 + 1 + 62);
    for (const PinyinGroup& group : PinyinTable()) {
        const QString reading = QString::fromLatin1(group.reading);
        for (const char16_t* c = group.characters; *c; ++c)
            rows.push_back({QString(QChar(*c)), reading});
    }
    // Only the ideograph rows are sorted, by character and then by reading. The ASCII rows are
    // appended after them.
    std::sort(rows.begin(), rows.end());
    // Lower-case letters map to their capital, for example 'a' to "A". Capitals and digits map to
    // themselves.
    for (char c = 'a'; c <= 'z'; ++c)
        rows.push_back({QString(QLatin1Char(c)), QString(QLatin1Char(c)).toUpper()});
    for (char c = 'A'; c <= 'Z'; ++c)
        rows.push_back({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    for (char c = '0'; c <= '9'; ++c)
        rows.push_back({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    return rows;
}

void SeedPinyinTable(Tdm& dm)
{
    const auto rows = PinyinRows();
    // Multi-row inserts keep the round trips few on a server.
    constexpr int kBatch = 400;
    QSqlQuery q(dm.adoc);
    for (int start = 0; start < rows.size(); start += kBatch) {
        // The last batch takes what is left: 1,000 rows go out as batches of 400, 400 and 200. A
        // full batch binds 800 values.
        const int n = std::min<int>(kBatch, int(rows.size()) - start);
        QString sql = QStringLiteral("insert into RS_HZZD (hz, py) values ");
        for (int i = 0; i < n; ++i)
            sql += i ? QStringLiteral(",(?,?)") : QStringLiteral("(?,?)");
        QVariantList params;
        params.reserve(2 * n);
        for (int i = 0; i < n; ++i) {
            params << rows[start + i].first << rows[start + i].second;
        }
        Exec(q, sql, params);
    }
}

} // namespace cs
