/*
 * Wraps one database connection with helpers the screens share: SQL runs that report row counts,
 * standard message boxes, ini reads and writes, date and number formatting, and pinyin mnemonic
 * codes. Most helpers are static, but the SQL ones, ServerDate and PinyinInitials go through the
 * Tdm held by reference, so an instance must not outlive that Tdm. PinyinInitials caches its
 * character table in the Tdm, so every tool on the same connection shares one load, while
 * ToggleSort keeps its direction per instance.
 */
#include "core/frame/TWEXTOOL.h"

#include "core/db/QueryRows.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/base/Ini.h"
#include "core/frame/Messages.h"
#include "core/base/NumberText.h"

#include <QSqlError>

TWEXTOOL::TWEXTOOL(Tdm& dm) : dm_(dm) {}

TWEXTOOL::TWEXTOOL() : TWEXTOOL(Tdm::current()) {}

int TWEXTOOL::OpenSql(cs::DataSet& dataset, const QString& sql, const QVariantList& params)
{
    return cs::LoadRows(dm_, dataset, sql, params);
}

int TWEXTOOL::OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    // finish releases any earlier result, and the query is made scrollable so last() can count
    // rows and seek can rewind; a forward-only query could not go back.
    query.finish();
    query.setForwardOnly(false);
    cs::Exec(query, sql, params);
    int count = 0;
    // The count is the last row's index plus one, e.g. 3 rows leave at() at 2 and give 3; an empty
    // result leaves count at 0.
    if (query.last())
        count = query.at() + 1;
    query.seek(QSql::BeforeFirstRow);
    return count;
}

bool TWEXTOOL::ExecSql(const QString& sql, const QVariantList& params)
{
    if (sql.trimmed().isEmpty())
        return false;
    QSqlQuery q(dm_.adoc);
    try {
        cs::Exec(q, sql, params);
    } catch (const cs::Error&) {
        // The driver's message is kept before the error is rethrown, so a caller that catches it
        // can still read lastError.
        lastError = q.lastError().text();
        throw;
    }
    return true;
}

void TWEXTOOL::ShowInfo(const QString& text, const QString& caption) { cs::messages().info(text, caption); }

bool TWEXTOOL::Confirm(const QString& text, int askFlag)
{
    if (askFlag != 1)
        return false;
    return cs::messages().question(text, QStringLiteral("提示"));
}

void TWEXTOOL::RequireRight(bool allowed)
{
    if (allowed)
        return;
    ShowInfo(QStringLiteral("无此权限"), QStringLiteral("提示"));
    throw cs::Abort();
}

void TWEXTOOL::ShowWait(const QString& text) { cs::messages().showWait(QStringLiteral("系统提示：") + text); }

void TWEXTOOL::CloseWait() { cs::messages().closeWait(); }

QString TWEXTOOL::ReadIni(const QString& section, const QString& key, const QString& iniPath)
{
    return cs::ReadIniValue(iniPath, section, key);
}

void TWEXTOOL::WriteIni(const QString& section, const QString& key, const QString& iniPath, const QString& value)
{
    if (!cs::WriteIniValue(iniPath, section, key, value))
        cs::RaiseError(QStringLiteral("无法写入配置文件 ") + iniPath);
}

QString TWEXTOOL::ProgramDir() { return cs::DataDir(); }

QDate TWEXTOOL::ServerDate()
{
    if (dm_.backend() == cs::Backend::Sqlite)
        return QDate::currentDate();
    return cs::Scalar(dm_, QStringLiteral("select current_date")).toDate();
}

// Years 1899 and 1905 stand for no date, as does an invalid QDate; NullDate yields the 1905 form.
bool TWEXTOOL::IsNullDate(const QDate& d) { return !d.isValid() || d.year() == 1899 || d.year() == 1905; }

QDate TWEXTOOL::NullDate() { return QDate(1905, 1, 1); }

QString TWEXTOOL::DateToSqlLiteral(const QDate& d)
{
    if (IsNullDate(d))
        return QStringLiteral("null");
    return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

QString TWEXTOOL::ShortDateText(const QDate& d)
{
    // Month and day are not padded, e.g. 5 January 2024 gives 2024-1-5; an invalid date gives
    // empty text.
    return d.isValid() ? QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()) : QString();
}

QDate TWEXTOOL::FirstDayOfMonth(int year, int month) { return QDate(year, month, 1); }

QDate TWEXTOOL::FirstDayOfDateMonth(const QDate& d) { return FirstDayOfMonth(d.year(), d.month()); }

int TWEXTOOL::CurrentYear() { return QDate::currentDate().year(); }

int TWEXTOOL::CurrentMonth() { return QDate::currentDate().month(); }

QString TWEXTOOL::DateToDigits(const QDate& d) { return QString::number(d.year()) + PadZeros(d.month(), 2) + PadZeros(d.day(), 2); }

double TWEXTOOL::RoundByFormat(const QString& mask, double value)
{
    // Decimals count the '0' or '#' characters after the first dot, up to the first other
    // character, e.g. "0.00#" gives 3 and "#,##0" gives 0.
    const int dot = mask.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < mask.size() && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i)
            ++decimals;
    return cs::RoundHalfAway(value, decimals);
}

QString TWEXTOOL::PadZeros(const QString& text, int width)
{
    // Text longer than width comes back unchanged; shorter text is right-justified with spaces
    // that are then turned into zeros, so "7" at width 3 gives "007", and any space already in the
    // text also becomes a zero.
    if (text.size() > width)
        return text;
    QString s = text.rightJustified(width, QLatin1Char(' '));
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    return s;
}

double TWEXTOOL::AddPercent(double value, double rate)
{
    if (rate == 0)
        return value;
    // The rate is a percentage, e.g. 100 at 13 gives 113.
    return value * (100 + rate) / 100;
}

void TWEXTOOL::RecordPositionText(const cs::DataSet& dataset, QString& text)
{
    if (dataset.recordCount() == 0)
        return;
    text = QStringLiteral("当前数据：【%1/%2】").arg(dataset.current() + 1).arg(dataset.recordCount());
}

void TWEXTOOL::ToggleSort(cs::DataSet& dataset, const QString& field)
{
    // The flag flips on each call, so successive calls on the same instance alternate direction,
    // starting from 0.
    if (sortToggle_ == 1) {
        dataset.sortBy(field, true);
        sortToggle_ = 0;
    } else {
        dataset.sortBy(field, false);
        sortToggle_ = 1;
    }
}

QString TWEXTOOL::PinyinInitials(const QString& text)
{
    // The character table never changes while the program runs, so it is
    // read once per connection instead of once per character.
    if (!dm_.pinyinLoaded) {
        QSqlQuery q(dm_.adoc);
        q.setForwardOnly(true);
        // A failed read returns empty text without marking the table loaded, so the next call
        // tries again.
        if (!q.exec(QStringLiteral("select hz, py from RS_HZZD")))
            return QString(); // any error stops the building silently
        while (q.next()) {
            const QString hz = q.value(0).toString(), py = q.value(1).toString();
            // Only rows mapping exactly one character to a non-empty reading are kept, keyed by
            // that character with the reading's first letter.
            if (hz.size() == 1 && !py.isEmpty())
                dm_.pinyinInitials.insert(hz.at(0), py.at(0));
        }
        dm_.pinyinLoaded = true;
    }
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        // Code 39 is copied through unchanged, before the table is consulted.
        if (ch.unicode() == 39) {
            out += ch;
            continue;
        }
        const auto it = dm_.pinyinInitials.constFind(ch);
        if (it != dm_.pinyinInitials.constEnd())
            out += *it;
        else
            out += ch.unicode() >= 256 ? QChar(QLatin1Char('?')) : ch;
    }
    return out;
}
