#pragma once
// A compact description of a table for its entity class: the name, the key,
// how new keys are made, and the columns in order with their kinds.
#include <QString>
#include <QVector>

namespace cs {

enum class ColType {
    Int,      // integer
    Num,      // numeric(18,4): amounts, quantities, prices, rates
    Str,      // varchar / text
    Bit,      // 0/1 flag
    Date,     // date; the null date is stored as NULL
    DateTime, // date and time
};

enum class KeyKind {
    MaxPlusOne, // the largest key + 1, taken inside the writer transaction
    Identity,   // filled by the database and read back after the insert
};

struct ColumnDef {
    QString name;
    ColType type;
    bool written = true; // false: loaded, but left out of insert and update
};

struct TableDef {
    QString table;
    QString key;
    KeyKind keyKind;
    QVector<ColumnDef> columns;

    int indexOf(const QString& column) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    int keyIndex() const { return indexOf(key); }
};

} // namespace cs
