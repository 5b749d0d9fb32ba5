// Every entity's declared columns exist in the migrated schema, spelled as
// the migration declares them, with a type the entity can read and write
// without loss, and keys made the way the entity expects. A migration and an
// entity cannot drift apart unnoticed.
#include "core/db/Sql.h"
#include "core/entities/TCK_PDDA.h"
#include "core/entities/TCW_JCJL.h"
#include "core/entities/TCW_JCJL1.h"
#include "core/entities/TJC_BB.h"
#include "core/entities/TJC_CKINFO.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_DWWP.h"
#include "core/entities/TJC_FIELDSMC.h"
#include "core/entities/TJC_GKJGB.h"
#include "core/entities/TJC_KCSX.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_QTCRLX.h"
#include "core/entities/TJC_QTLX.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/TJC_WPZC.h"
#include "core/entities/TJC_ZKINFO.h"
#include "core/entities/TKP.h"
#include "core/entities/TKPSUB.h"
#include "core/entities/TQL_TXZZ.h"
#include "core/entities/TSYS_JBXXSQ.h"
#include "core/entities/TSYS_XTCS.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/entities/TZW_ZWJLF.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/entities/Tsfd.h"
#include "core/entities/Tsfdsub.h"
#include "support/CompanyDb.h"

#include <QHash>
#include <QSqlQuery>

using namespace cs::test;
using cs::ColType;

namespace {

struct Entity {
    const char* name;
    const cs::TableDef& (*def)();
};

const Entity kEntities[] = {
    {"TCK_PDDA", &TCK_PDDA::Def},
    {"TCW_JCJL", &TCW_JCJL::Def},
    {"TCW_JCJL1", &TCW_JCJL1::Def},
    {"TJC_BB", &TJC_BB::Def},
    {"TJC_CKINFO", &TJC_CKINFO::Def},
    {"TJC_DWINFO", &TJC_DWINFO::Def},
    {"TJC_DWWP", &TJC_DWWP::Def},
    {"TJC_FIELDSMC", &TJC_FIELDSMC::Def},
    {"TJC_GKJGB", &TJC_GKJGB::Def},
    {"TJC_KCSX", &TJC_KCSX::Def},
    {"TJC_KHWPZL", &TJC_KHWPZL::Def},
    {"TJC_QTCRLX", &TJC_QTCRLX::Def},
    {"TJC_QTLX", &TJC_QTLX::Def},
    {"TJC_WPINFO", &TJC_WPINFO::Def},
    {"TJC_WPZC", &TJC_WPZC::Def},
    {"TJC_ZKINFO", &TJC_ZKINFO::Def},
    {"TKP", &TKP::Def},
    {"TKPSUB", &TKPSUB::Def},
    {"TQL_TXZZ", &TQL_TXZZ::Def},
    {"TSYS_JBXXSQ", &TSYS_JBXXSQ::Def},
    {"TSYS_XTCS", &TSYS_XTCS::Def},
    {"TXS_DD", &TXS_DD::Def},
    {"TXS_DDSUB", &TXS_DDSUB::Def},
    {"TZW_ZKJL", &TZW_ZKJL::Def},
    {"TZW_ZWJL", &TZW_ZWJL::Def},
    {"TZW_ZWJLF", &TZW_ZWJLF::Def},
    {"Tdbjl", &Tdbjl::Def},
    {"Tdbjlsub", &Tdbjlsub::Def},
    {"Tkh_yhyinfo", &Tkh_yhyinfo::Def},
    {"Tsfd", &Tsfd::Def},
    {"Tsfdsub", &Tsfdsub::Def},
};

// What a stored column holds, as far as an entity is concerned.
enum class Family { Integer, WideInteger, Numeric, Text, Date, DateTime, Other };

Family familyOf(QString type)
{
    type = type.section(QLatin1Char('('), 0, 0).trimmed().toLower(); // numeric(18,4) → numeric
    if (type == QLatin1String("integer") || type == QLatin1String("int") || type == QLatin1String("smallint"))
        return Family::Integer;
    if (type == QLatin1String("bigint"))
        return Family::WideInteger;
    if (type == QLatin1String("numeric") || type == QLatin1String("decimal") || type == QLatin1String("double precision")
        || type == QLatin1String("real"))
        return Family::Numeric;
    if (type.contains(QLatin1String("char")) || type == QLatin1String("text"))
        return Family::Text;
    if (type == QLatin1String("date"))
        return Family::Date;
    if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("datetime"))
        return Family::DateTime;
    return Family::Other;
}

// The families an entity column of `type` reads and writes without loss.
// Flags and whole numbers need an integer column (an int holds a bigint's
// values only in part). Amounts need a numeric column; a bigint also takes a
// Num, for ordering keys beyond 32 bits (whole numbers below 2^53, which a
// double holds exactly). Dates fit a date or a timestamp column (stored at
// midnight, read back as the date); a date and time needs a timestamp.
bool compatible(ColType type, Family stored)
{
    switch (type) {
    case ColType::Int:
    case ColType::Bit: return stored == Family::Integer;
    case ColType::Num: return stored == Family::Numeric || stored == Family::WideInteger;
    case ColType::Str: return stored == Family::Text;
    case ColType::Date: return stored == Family::Date || stored == Family::DateTime;
    case ColType::DateTime: return stored == Family::DateTime;
    }
    return false;
}

const char* typeName(ColType type)
{
    switch (type) {
    case ColType::Int: return "Int";
    case ColType::Bit: return "Bit";
    case ColType::Num: return "Num";
    case ColType::Str: return "Str";
    case ColType::Date: return "Date";
    case ColType::DateTime: return "DateTime";
    }
    return "?";
}

struct StoredColumn {
    QString name; // as the schema reports it
    QString type;
    bool identity = false; // PostgreSQL only: filled by the database
};

} // namespace

class EntitySchemaTest : public CompanyTest {
protected:
    // The table's columns by lower-case name; empty when there is no such table.
    QHash<QString, StoredColumn> storedColumns(const QString& table)
    {
        QHash<QString, StoredColumn> out;
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        if (backend() == cs::Backend::Sqlite)
            cs::Exec(q, QStringLiteral("select name, type, 0 from pragma_table_info(?)"), {table});
        else
            cs::Exec(q,
                     QStringLiteral("select column_name, data_type, case when is_identity = 'YES' then 1 else 0 end"
                                    " from information_schema.columns where table_schema = current_schema() and table_name = lower(?)"),
                     {table});
        while (q.next())
            out.insert(q.value(0).toString().toLower(), {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 1});
        return out;
    }

    // Every difference between the entity's declaration and the stored table.
    QStringList driftOf(const Entity& entity)
    {
        const cs::TableDef& def = entity.def();
        const QHash<QString, StoredColumn> stored = storedColumns(def.table);
        if (stored.isEmpty())
            return {QStringLiteral("%1: table %2 is not in the schema").arg(QLatin1String(entity.name), def.table)};
        QStringList drift;
        for (const cs::ColumnDef& c : def.columns) {
            const QString where = QStringLiteral("%1 (%2.%3)").arg(QLatin1String(entity.name), def.table, c.name);
            const auto s = stored.constFind(c.name.toLower());
            if (s == stored.constEnd()) {
                drift << where + QStringLiteral(": no such column in the schema");
                continue;
            }
            if (!compatible(c.type, familyOf(s->type)))
                drift << where + QStringLiteral(": declared %1, the schema holds %2").arg(QLatin1String(typeName(c.type)), s->type);
            // SQLite keeps the migration's spelling; PostgreSQL folds it to lower case.
            if (backend() == cs::Backend::Sqlite && s->name != c.name)
                drift << where + QStringLiteral(": the migration spells it %1").arg(s->name);
        }
        if (def.keyIndex() < 0)
            drift << QStringLiteral("%1: key %2 is not one of its columns").arg(QLatin1String(entity.name), def.key);
        const auto key = stored.constFind(def.key.toLower());
        if (backend() == cs::Backend::Postgres && key != stored.constEnd() && key->identity != (def.keyKind == cs::KeyKind::Identity))
            drift << QStringLiteral("%1: key %2 is %3 in the schema")
                         .arg(QLatin1String(entity.name), def.key,
                              key->identity ? QStringLiteral("an identity") : QStringLiteral("not an identity"));
        return drift;
    }
};

TEST_P(EntitySchemaTest, EveryEntityMatchesItsMigratedTable)
{
    for (const Entity& entity : kEntities) {
        const QStringList drift = driftOf(entity);
        EXPECT_TRUE(drift.isEmpty()) << drift.join(QLatin1Char('\n')).toStdString();
    }
}

CS_ON_EVERY_BACKEND(EntitySchemaTest);
