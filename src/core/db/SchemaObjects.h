#pragma once
// The objects of a company database (tables, views, indexes, triggers,
// functions and, on PostgreSQL, everything else a database can hold) with
// their definitions, and the comparison with ours: the objects a freshly
// migrated company of the same schema version holds (ScratchCompany). Code a
// database runs by itself (a trigger, a function called from a constraint or
// a default) is only ever ours.
#include "core/db/ConnectionConfig.h"

#include <QString>
#include <QStringList>
#include <map>

class QSqlDatabase;
class Tdm;

namespace cs {

struct SchemaObject {
    QString kind;       // a code: "table", "view", "index", "trigger", "function", … (SchemaObjectKindName)
    QString name;       // lower case; an object of a table reads "tr_x（表 dbjlsub）"
    QString definition; // the text the database keeps for it; equal texts mean the same object
    bool operator==(const SchemaObject&) const = default;
};
// kind + '\t' + name → the object.
using SchemaObjects = std::map<QString, SchemaObject>;

// Adds an object; a second object under the same kind and name joins the first one's definition.
void AddSchemaObject(SchemaObjects& objects, const QString& kind, const QString& name, const QString& definition);

// The word the user reads for a kind ("触发器"); an unknown kind reads "对象 <kind>".
QString SchemaObjectKindName(const QString& kind);

// The objects of a SQLite database's schema `schema` ("main", or the name an
// attached database goes by), SQLite's own bookkeeping tables aside.
SchemaObjects SqliteSchemaObjects(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// The objects of a PostgreSQL database outside the system schemas, and the
// extensions, event triggers, casts, languages, publications and foreign
// servers it holds.
SchemaObjects PostgresSchemaObjects(Tdm& dm);
// Of the connected company, by its backend.
SchemaObjects CompanySchemaObjects(Tdm& dm);

// Ours at `version`, from a scratch company on the backend (and server) of
// `company`; made once per server and version and process. Throws Error.
const SchemaObjects& OurSchemaObjects(const ConnectionConfig& company, int version);

// What `found` has beyond `expected`, lacks of it, or defines otherwise: one
// line each ("多余的触发器 x（表 dbjl）", "缺少触发器 …", "视图 view_ddgl 定义不符"),
// in the order of kind and name. Empty when they are the same.
QStringList CompareSchemaObjects(const SchemaObjects& found, const SchemaObjects& expected);

// Objects of the connected company that our schema of its version does not define, that it lacks,
// or whose definition differs (views, indexes, triggers, functions): one line each, as the user
// reads it ("多余的触发器 xxx", "触发器 trg_... 定义不符", "缺少触发器 ..."). Empty when all is ours.
QStringList SchemaObjectProblems(Tdm& dm);

} // namespace cs
