#pragma once
// Base of every entity class (one class per table): the row's values and the
// values as loaded, load by key, Save (insert or update), Delete, and the
// shared rule services: Validate over sys_tbfields/sys_rtable, RequireNone
// and RaiseError.
//
// An entity object lives for one command. A new object (mode 1) inserts on
// Save; LoadById switches it to mode 0, after which Save updates and Delete
// deletes. The caller owns the transaction; Save and Delete also hold a
// writer guard of their own, which joins the caller's.
#include "core/entities/TableDef.h"
#include "core/frame/TWEXTOOL.h"

#include <QVariant>
#include <QVector>

class Tdm;

class Tbase {
public:
    Tbase(const cs::TableDef& def, Tdm& dm);
    virtual ~Tbase() = default;
    Tbase(const Tbase&) = delete;
    Tbase& operator=(const Tbase&) = delete;

    // Loads the row with this key. Only when exactly one row comes back are
    // the values and loaded values filled and loaded() true.
    bool LoadById(const QVariant& key);
    bool loaded() const { return loaded_; }
    // 1 = new object (Save inserts), 0 = loaded object.
    unsigned char mode() const { return mode_; }

    void Save();
    void Delete();
    // The plain insert or update: Save with the class's own rules skipped
    // (a class asks writingPlainly() in its steps). Fulfilment, completion
    // and posting rewrite rows this way.
    void Write();

    // Checks one value (in its SQL text form: dates as DateToSqlLiteral) of
    // table.column against the configured rules; raises "错误:" + the rule's text.
    void Validate(const QString& table, const QString& column, const QString& value, const QString& loadedValue);
    // Raises "错误:" + message when `condition` (with bound params) matches a row of table.
    void RequireNone(const QString& table, const QString& condition, const QString& message, const QVariantList& params = {});
    [[noreturn]] static void RaiseError(const QString& message);

    // Column values by index in the table description.
    QVariant value(int column) const { return values_[column]; }
    QVariant loadedValue(int column) const { return loadedValues_[column]; }
    void setValue(int column, const QVariant& v) { values_[column] = v; }
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& v);
    QVariant key() const { return values_[def_.keyIndex()]; }

    const cs::TableDef& def() const { return def_; }
    TWEXTOOL& tool() { return tool_; }
    Tdm& dm() { return dm_; }

protected:
    // The steps of Save and Delete a class fills in.
    virtual void beforeSave() {}
    virtual void afterSave() {}
    virtual void beforeDelete() {}
    virtual void afterDelete() {}

    // True while Write runs.
    bool writingPlainly() const { return plainWrite_; }

    // Back to a new, empty object (mode 1).
    void resetToNew();

    // Typed access for the property functions of derived classes.
    QString str(int c) const { return values_[c].toString(); }
    int integer(int c) const { return values_[c].toInt(); }
    double num(int c) const { return values_[c].toDouble(); }
    bool bit(int c) const { return values_[c].toInt() != 0; }
    QDate date(int c) const { return values_[c].toDate(); }
    QString loadedStr(int c) const { return loadedValues_[c].toString(); }

private:
    void insertRow();
    void updateRow();
    QVariant boundValue(int column) const;

    Tdm& dm_;
    const cs::TableDef& def_;
    TWEXTOOL tool_;
    QVector<QVariant> values_;
    QVector<QVariant> loadedValues_;
    bool loaded_ = false;
    unsigned char mode_ = 1;
    bool plainWrite_ = false;
};

// Each entity class lists its table's columns once, in table order, as an
// X-macro, and puts CS_ENTITY_COLUMNS(list) in the public part of its class:
//
//   #define TCK_PDDA_COLUMNS(X) X(Rw, int, autoid, Int) X(Rw, double, kcsl, Num) ...
//
// (one entry a line, each line ending in a backslash).
// An entry is X(access, C++ type, column, ColType). The list gives the index
// of each column (Column::kcsl), the column descriptions of the class's
// TableDef (Columns()) and the accessors. An accessor is spelled exactly as
// its column is declared in the table's migration, so the name in code and
// the name in SQL are one token and cannot drift apart. `access` says which
// accessors are made:
//   Rw         kcsl(), loadedkcsl() (the value as loaded) and setkcsl(v)
//   OwnSetter  kcsl() and loadedkcsl(); the class writes setkcsl, which checks
//   Own        none; the class writes what it offers
//   LoadOnly   as Rw, but the column is only loaded, never inserted or updated
#define CS_ENTITY_COLUMNS(LIST)                                                                                                            \
    struct Column {                                                                                                                        \
        enum : int { LIST(CS_COLUMN_INDEX_) Count };                                                                                       \
    };                                                                                                                                     \
    static QVector<cs::ColumnDef> Columns() { return {LIST(CS_COLUMN_DEF_)}; }                                                             \
    LIST(CS_COLUMN_ACCESSORS_)

#define CS_COLUMN_INDEX_(access, Type, NAME, colType) NAME,
#define CS_COLUMN_DEF_(access, Type, NAME, colType) cs::ColumnDef{QStringLiteral(#NAME), cs::ColType::colType, CS_COLUMN_WRITTEN_##access},
#define CS_COLUMN_ACCESSORS_(access, Type, NAME, colType) CS_COLUMN_ACCESSORS_##access(Type, NAME)

#define CS_COLUMN_WRITTEN_Rw true
#define CS_COLUMN_WRITTEN_OwnSetter true
#define CS_COLUMN_WRITTEN_Own true
#define CS_COLUMN_WRITTEN_LoadOnly false

#define CS_COLUMN_GETTERS_(Type, NAME)                                                                                                     \
    Type NAME() const { return value(Column::NAME).value<Type>(); }                                                                        \
    Type loaded##NAME() const { return loadedValue(Column::NAME).value<Type>(); }
#define CS_COLUMN_ACCESSORS_Rw(Type, NAME)                                                                                                 \
    CS_COLUMN_GETTERS_(Type, NAME)                                                                                                         \
    void set##NAME(const Type& v) { setValue(Column::NAME, QVariant::fromValue(v)); }
#define CS_COLUMN_ACCESSORS_LoadOnly(Type, NAME) CS_COLUMN_ACCESSORS_Rw(Type, NAME)
#define CS_COLUMN_ACCESSORS_OwnSetter(Type, NAME) CS_COLUMN_GETTERS_(Type, NAME)
#define CS_COLUMN_ACCESSORS_Own(Type, NAME)
