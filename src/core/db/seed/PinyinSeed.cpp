#include "core/db/seed/PinyinSeed.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace cs {

QVector<std::pair<QString, QString>> PinyinRows()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> tr(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII; Upper"), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !tr)
        throw Error(QStringLiteral("错误:无法加载汉字拼音转换表(ICU)"));
    QVector<std::pair<QString, QString>> rows;
    rows.reserve(0x9FFF - 0x4E00 + 1 + 62);
    for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) {
        icu::UnicodeString s(static_cast<UChar32>(c));
        tr->transliterate(s);
        std::string utf8;
        s.toUTF8String(utf8);
        QString py = QString::fromStdString(utf8).trimmed();
        // Characters without a reading come back unchanged; they get no row.
        if (py.isEmpty() || py.at(0).unicode() >= 128 || !py.at(0).isLetter())
            continue;
        rows.push_back({QString(QChar(char16_t(c))), py.left(40)});
    }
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
