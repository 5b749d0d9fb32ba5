/*
 * Edits ini files as lists of lines. readLines decodes UTF-8, drops a BOM, turns CRLF into LF and
 * drops the empty piece after a final newline. ReadIniValue returns the first matching key in a
 * matching section. WriteIniValue replaces the first matching key in the first matching section.
 * Failing that, it inserts the entry before that section's trailing blank lines, or appends a new
 * section, then saves through QSaveFile. A missing file reads as no lines, so a write creates it.
 */
#include "core/base/Ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace cs {
namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = all.split(QLatin1Char('\n'));
    // Saving appends "\n" again, so without this each write would add one more blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSection(const QString& trimmed, QString* name)
{
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
        return true;
    }
    return false;
}

// Key of a "key=value" line, or an empty string for comments and other lines.
QString keyOf(const QString& trimmed, QString* value)
{
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return {};
    const int eq = trimmed.indexOf(QLatin1Char('='));
    // A line with no '=', or with '=' first (an empty key), is not a key line.
    if (eq <= 0)
        return {};
    if (value)
        *value = trimmed.mid(eq + 1).trimmed();
    return trimmed.left(eq).trimmed();
}

} // namespace

QString ReadIniValue(const QString& path, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const QString& line : readLines(path)) {
        const QString t = line.trimmed();
        QString name;
        if (isSection(t, &name)) {
            // Each header resets the flag. When a section name appears twice, both sections are
            // searched and the first match wins.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && keyOf(t, &value).compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool WriteIniValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(path);
    const QString entry = key + QLatin1Char('=') + value;
    // sectionStart is -1 when the section was not found, the header index once found, or -2 after
    // an in-place replace. sectionEnd is the index of the next header.
    int sectionStart = -1, sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        QString name;
        if (isSection(t, &name)) {
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (sectionStart < 0 && name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = i;
            continue;
        }
        if (sectionStart >= 0 && sectionEnd < 0 && keyOf(t, nullptr).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            sectionStart = -2; // written
            break;
        }
    }
    if (sectionStart == -1) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (sectionStart >= 0) {
        int at = sectionEnd < 0 ? lines.size() : sectionEnd;
        // Example: "[a]", "x=1", "", "[b]" gives sectionEnd 3, which backs up to 2. The entry
        // lands after x=1 and the blank line before [b] stays.
        while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    f.write("\n");
    return f.commit();
}

} // namespace cs
