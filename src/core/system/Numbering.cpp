/*
 * Issues document numbers from the xt_js counter rows. One guarded transaction reads a counter's
 * prefix and last number and compares the last number's first eight characters with the issue
 * day's digits. It then either continues that day's serial or restarts at 1, and writes the new
 * number back without the prefix, which is added only to the returned value.
 */
#include "core/system/Numbering.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"

QString NextDocumentNumber(int width, const QString& key) { return NextDocumentNumber(Tdm::current(), width, key); }

QString NextDocumentNumber(Tdm& dm, int width, const QString& key) { return NextDocumentNumber(dm, width, key, QDate()); }

QString NextDocumentNumber(Tdm& dm, int width, const QString& key, const QDate& issueDay)
{
    if (width < 1 || width > 9)
        cs::RaiseError(QStringLiteral("单据编号的流水号位数 %1 无效").arg(width));
    cs::TransactionGuard guard(dm);
    const QString today = TWEXTOOL::DateToDigits(issueDay.isValid() ? issueDay : TWEXTOOL(dm).ServerDate());
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    cs::Exec(q, QStringLiteral("select js_tb, js_zy, js_hm from xt_js where lower(js_tb) = lower(?)"), {key});
    const QString first = today + TWEXTOOL::PadZeros(1, width);
    // With no counter row, the transaction is committed having written nothing, so every call for
    // such a key returns the same first number.
    if (!q.next()) {
        guard.commit();
        return first;
    }
    const QString rowKey = q.value(0).toString();
    const QString prefix = q.value(1).toString().trimmed();
    const QString last = q.value(2).toString().trimmed();
    q.finish();
    QString number;
    // Example: with width 3 and a stored last number of the same day ending in "041", the serial
    // becomes 42 and the number ends in "042". A last number of another day, or one of eight
    // characters or fewer, restarts at "001".
    if (last.size() > 8 && last.left(8) == today) {
        bool ok = false;
        const long long serial = last.mid(8).toLongLong(&ok) + 1;
        long long limit = 1;
        // limit is 10^width, at most 10^9 because width is checked to be between 1 and 9, so it
        // fits a long long.
        for (int i = 0; i < width; ++i)
            limit *= 10;
        if (!ok)
            cs::RaiseError(QStringLiteral("单据编号计数器 %1 的当前号码 %2 无效").arg(rowKey, last));
        if (serial >= limit)
            cs::RaiseError(QStringLiteral("单据编号计数器 %1 今天已发出 %2 个号码，已达上限").arg(rowKey).arg(limit - 1));
        number = today + TWEXTOOL::PadZeros(QString::number(serial), width);
    } else {
        number = first;
    }
    cs::Exec(dm, QStringLiteral("update xt_js set js_hm = ? where js_tb = ?"), {number, rowKey});
    guard.commit();
    return prefix + number;
}
