/*
 * Keeps one row of a table as two value vectors indexed like the TableDef's columns: the current
 * values and the values as loaded. Values read from either backend are first brought to one form
 * per column kind, and values are converted back to a bindable form when written. Save runs the
 * class's beforeSave, the storability check, an insert or update chosen by the mode, and
 * afterSave, all under one writer guard. Delete follows the same pattern. Validate applies the
 * sys_tbfields and sys_rtable rule rows to a single value.
 */
#include "core/entities/Tbase.h"

#include <QScopedValueRollback>

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/ValueLimits.h"
#include "core/base/Errors.h"

#include <QDateTime>
#include <QSqlRecord>

namespace {

// Brings a value read from either backend to the column's kind, so that
// SQLite's texts and PostgreSQL's typed values look the same to the classes.
QVariant normalized(cs::ColType type, const QVariant& v)
{
    using cs::ColType;
    // A null from the database becomes the kind's empty value: 0, 0.0, a null QString, a null
    // QDate or a null QDateTime.
    switch (type) {
    case ColType::Int: return v.isNull() ? QVariant(0) : QVariant(v.toInt());
    // Besides nonzero numbers, the text "true" counts as set; any other text converts to 0.
    case ColType::Bit: return QVariant(v.isNull() ? 0 : (v.toInt() != 0 || v.toString() == QLatin1String("true") ? 1 : 0));
    case ColType::Num: return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble());
    case ColType::Str: return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    case ColType::Date: {
        if (v.isNull())
            return QVariant(QDate());
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        // Only the first ten characters are parsed, so a text with a time after the date still
        // gives just the date; a text that is not ISO gives an invalid QDate.
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    case ColType::DateTime: {
        if (v.isNull())
            return QVariant(QDateTime());
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        // A "date time" text gets its space replaced by T, so the ISO parser accepts it.
        return QDateTime::fromString(v.toString().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    }
    }
    return v;
}

// The value a new object holds in a column: the kind's form of null.
QVariant emptyOf(cs::ColType type) { return normalized(type, QVariant()); }

} // namespace

// Values and loaded values start out equal and empty, with loaded_ false and mode 1, so Save
// inserts.
Tbase::Tbase(const cs::TableDef& def, Tdm& dm) : dm_(dm), def_(def), tool_(dm)
{
    values_.resize(def.columns.size());
    for (int i = 0; i < def.columns.size(); ++i)
        values_[i] = emptyOf(def.columns[i].type);
    loadedValues_ = values_;
}

void Tbase::resetToNew()
{
    for (int i = 0; i < def_.columns.size(); ++i)
        values_[i] = emptyOf(def_.columns[i].type);
    loadedValues_ = values_;
    // Clearing loaded_ makes updateRow and Delete stop using the old key.
    loaded_ = false;
    mode_ = 1;
}

QVariant Tbase::value(const QString& column) const
{
    // Column names match without regard to case; an unknown name reads as a null QVariant, while
    // setValue raises on one.
    const int i = def_.indexOf(column);
    return i < 0 ? QVariant() : values_[i];
}

void Tbase::setValue(const QString& column, const QVariant& v)
{
    const int i = def_.indexOf(column);
    if (i < 0)
        RaiseError(QStringLiteral("数据表 %1 没有字段 %2").arg(def_.table, column));
    values_[i] = v;
}

bool Tbase::LoadById(const QVariant& key)
{
    // The mode is 0 whatever the outcome; on failure loaded_ stays false, so Delete removes
    // nothing and an update is matched by the current key value.
    mode_ = 0;
    loaded_ = false;
    QSqlQuery& q = cs::ExecCached(dm_, QStringLiteral("select * from %1 where %2 = ?").arg(def_.table, def_.key), {key});
    if (!q.next()) {
        q.finish();
        return false;
    }
    const QSqlRecord rec = q.record();
    QVector<QVariant> row(def_.columns.size());
    for (int i = 0; i < def_.columns.size(); ++i) {
        // Columns are found by name in the result; a column the table lacks reads as the kind's
        // empty value.
        const int at = rec.indexOf(def_.columns[i].name);
        row[i] = normalized(def_.columns[i].type, at < 0 ? QVariant() : q.value(at));
    }
    // A second row means the key is not unique; the query is finished on every path before
    // returning.
    const bool unique = !q.next();
    q.finish();
    if (!unique)
        return false; // a key that is not unique loads nothing
    values_ = row;
    loadedValues_ = row;
    loaded_ = true;
    return true;
}

QVariant Tbase::boundValue(int column) const
{
    const QVariant& v = values_[column];
    switch (def_.columns[column].type) {
    case cs::ColType::Date: {
        const QDate d = v.toDate();
        // A date that TWEXTOOL counts as null is bound as a typed NULL, not as a date.
        return TWEXTOOL::IsNullDate(d) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d);
    }
    case cs::ColType::DateTime: {
        const QDateTime d = v.toDateTime();
        // A valid date-time is bound as text, for example "hh:mm:ss" after the date separated by a
        // space; invalid or null ones are bound as a typed NULL.
        return !d.isValid() || TWEXTOOL::IsNullDate(d.date()) ? QVariant(QMetaType::fromType<QDateTime>())
                                                              : QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case cs::ColType::Bit: return v.toInt() != 0 ? 1 : 0;
    case cs::ColType::Int: return v.toInt();
    case cs::ColType::Num: return v.toDouble();
    case cs::ColType::Str: {
        // An empty text is written as '', never as NULL: text columns are NOT NULL
        // where the rules compare them with ''.
        const QString text = v.toString();
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    }
    return v;
}

void Tbase::insertRow()
{
    // With MaxPlusOne the key is read as the table's largest plus one, inside the writer guard
    // held by Save: 41 gives 42, and an empty table gives 1.
    const int keyAt = def_.keyIndex();
    QStringList names, marks;
    QVariantList params;
    if (def_.keyKind == cs::KeyKind::MaxPlusOne) {
        const QVariant next = cs::Scalar(dm_, QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(def_.key, def_.table));
        values_[keyAt] = next.toInt();
    }
    for (int i = 0; i < def_.columns.size(); ++i) {
        // An identity key is left to the database, and LoadOnly columns are never sent.
        if ((i == keyAt && def_.keyKind == cs::KeyKind::Identity) || !def_.columns[i].written)
            continue;
        names << def_.columns[i].name;
        marks << QStringLiteral("?");
        params << boundValue(i);
    }
    QString sql
        = QStringLiteral("insert into %1 (%2) values (%3)").arg(def_.table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // PostgreSQL hands back the new key through "returning"; the other backend reads it from
    // lastInsertId. With no returned row the key becomes 0.
    if (def_.keyKind == cs::KeyKind::Identity && dm_.backend() == cs::Backend::Postgres)
        sql += QStringLiteral(" returning ") + def_.key;
    QSqlQuery& q = cs::ExecCached(dm_, sql, params);
    if (def_.keyKind == cs::KeyKind::Identity)
        values_[keyAt] = dm_.backend() == cs::Backend::Postgres ? (q.next() ? q.value(0).toInt() : 0) : q.lastInsertId().toInt();
    q.finish();
}

void Tbase::updateRow()
{
    const int keyAt = def_.keyIndex();
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < def_.columns.size(); ++i) {
        if ((i == keyAt && def_.keyKind == cs::KeyKind::Identity) || !def_.columns[i].written)
            continue;
        sets << def_.columns[i].name + QStringLiteral(" = ?");
        params << boundValue(i);
    }
    // The row is found by its key as loaded, so a class may change the key itself.
    params << (loaded_ ? loadedValues_[keyAt] : values_[keyAt]);
    // Every written column is set, changed or not, so the update rewrites the whole row.
    cs::Exec(dm_, QStringLiteral("update %1 set %2 where %3 = ?").arg(def_.table, sets.join(QLatin1Char(',')), def_.key), params);
}

void Tbase::Save()
{
    if (mode_ > 1)
        return;
    // commit is reached only when every step has returned; a RaiseError in any step skips it.
    cs::TransactionGuard guard(dm_);
    beforeSave();
    // The values as the class's steps left them (a class may fit a text to
    // its column there) must be what the columns hold.
    cs::CheckStorable(dm_, def_, values_, loaded_ ? &loadedValues_ : nullptr);
    // insertRow leaves mode_ and loaded_ as they were, so saving the same object again inserts
    // another row.
    if (mode_ == 1)
        insertRow();
    else
        updateRow();
    // afterSave runs under the same guard, so its writes succeed or fail together with the row.
    afterSave();
    guard.commit();
}

void Tbase::Write()
{
    // The rollback restores the flag even when Save raises.
    const QScopedValueRollback<bool> plain(plainWrite_, true);
    Save();
}

void Tbase::Delete()
{
    cs::TransactionGuard guard(dm_);
    // beforeDelete and afterDelete run for any object, but the delete itself happens only for a
    // loaded one, matched by its key as loaded.
    beforeDelete();
    if (mode_ == 0 && loaded_)
        cs::Exec(dm_, QStringLiteral("delete from %1 where %2 = ?").arg(def_.table, def_.key), {loadedValues_[def_.keyIndex()]});
    afterDelete();
    guard.commit();
}

void Tbase::RaiseError(const QString& message) { cs::RaiseError(message); }

void Tbase::RequireNone(const QString& table, const QString& condition, const QString& message, const QVariantList& params)
{
    // The table name goes through RequireTable, while the condition text is pasted into the SQL as
    // given and only params are bound.
    const QString t = cs::RequireTable(dm_, table);
    if (cs::Scalar(dm_, QStringLiteral("select count(*) from ") + t + QStringLiteral(" where ") + condition, params).toInt() > 0)
        RaiseError(message);
}

void Tbase::Validate(const QString& table, const QString& column, const QString& value, const QString& loadedValue)
{
    // Rule rows name tables the way the classes do; the database compares
    // names without regard to case.
    QSqlQuery& q = cs::ExecCached(dm_,
                                  QStringLiteral("select fieldtype, verdict, errvalue, errinfo, isrepeat, isyxf, repinfo from sys_tbfields"
                                                 " where lower(tablename) = lower(?) and lower(fieldname) = lower(?)"),
                                  {table, column});
    // When the column has no sys_tbfields row, only the reference check below applies.
    if (q.next()) {
        const QString type = q.value(0).toString().trimmed().toLower();
        const QString verdict = q.value(1).toString().trimmed();
        const QString errValue = q.value(2).toString().trimmed();
        const QString errInfo = q.value(3).toString();
        const bool isRepeat = q.value(4).toInt() != 0;
        const bool active = q.value(5).toInt() != 0;
        const QString repInfo = q.value(6).toString();
        // The rule query is finished before any other query runs on the connection.
        q.finish();
        const QString v = value.trimmed();
        if (active && type == QLatin1String("string")) {
            // The trimmed value is compared with the rule's errvalue and must differ from it.
            if (v == errValue)
                RaiseError(errInfo);
            // On a loaded object, rows holding the loaded value are excluded, so an unchanged
            // value does not count itself: loaded "A", saved "A" gives zero matches. The untrimmed
            // value is the one counted.
            if (isRepeat) {
                const QString t = cs::RequireTable(dm_, table);
                const QString c = cs::RequireColumn(dm_, table, column);
                QString sql = QStringLiteral("select count(*) from %1 where %2 = ?").arg(t, c);
                QVariantList params{value};
                if (mode_ == 0) {
                    sql += QStringLiteral(" and %1 <> ?").arg(c);
                    params << loadedValue;
                }
                if (cs::Scalar(dm_, sql, params).toInt() > 0)
                    RaiseError(repInfo);
            }
        } else if (active && (type == QLatin1String("integer") || type == QLatin1String("real"))) {
            // Compared as texts, character by character, as the rule rows were
            // always meant to be read: "99" is greater than "100".
            const int c = v.compare(errValue, Qt::CaseSensitive);
            // A verdict other than these five operators never fires.
            const bool fires = (verdict == QLatin1String("=") && c == 0) || (verdict == QLatin1String(">") && c > 0)
                || (verdict == QLatin1String(">=") && c >= 0) || (verdict == QLatin1String("<") && c < 0)
                || (verdict == QLatin1String("<=") && c <= 0);
            if (fires)
                RaiseError(errInfo);
        } else if (active && type == QLatin1String("datetime")) {
            // Fires only when the rule's errvalue is blank and the value is the literal text
            // "null".
            if (errValue.isEmpty() && value == QLatin1String("null"))
                RaiseError(errInfo);
        }
    } else {
        q.finish();
    }
    // The reference rule requires the value to exist in another table's column.
    QSqlQuery& r = cs::ExecCached(dm_,
                                  QStringLiteral("select fieldtype, rtablename, rfieldname, rstopfield, errinfo, isvalid from sys_rtable"
                                                 " where lower(tablename) = lower(?) and lower(fieldname) = lower(?)"),
                                  {table, column});
    if (!r.next()) {
        r.finish();
        return;
    }
    const QString rTable = r.value(1).toString().trimmed();
    const QString rField = r.value(2).toString().trimmed();
    const QString rStop = r.value(3).toString().trimmed();
    const QString errInfo = r.value(4).toString();
    const bool active = r.value(5).toInt() != 0;
    r.finish();
    if (!active)
        return;
    const QString t = cs::RequireTable(dm_, rTable);
    QString sql = QStringLiteral("select count(*) from %1 where %2 = ?").arg(t, cs::RequireColumn(dm_, rTable, rField));
    // With a stop column, rows flagged 1 do not count, so a value found only in stopped rows
    // raises.
    if (!rStop.isEmpty())
        sql += QStringLiteral(" and %1 <> 1").arg(cs::RequireColumn(dm_, rTable, rStop));
    // No matching row raises the rule's errinfo; one or more passes.
    if (cs::Scalar(dm_, sql, {value}).toInt() == 0)
        RaiseError(errInfo);
}
