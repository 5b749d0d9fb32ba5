/*
 * Collects the objects a company database holds into a map keyed by kind and lower-cased name,
 * reading sqlite_master on SQLite or one large catalogue query on PostgreSQL. It compares that map
 * with the objects of a scratch company migrated to the same version. OurSchemaObjects builds that
 * expected map once per backend location and version, under a mutex, and keeps it for the life of
 * the process. CompareSchemaObjects walks the two sorted maps side by side and turns each extra,
 * missing or differing object into one line of Chinese text. SchemaObjectProblems ties these steps
 * together once the database's version has been checked.
 */
#include "core/db/SchemaObjects.h"

#include "core/db/Schema.h"
#include "core/db/ScratchCompany.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QMutex>
#include <QSqlQuery>

namespace cs {
namespace {

// Everything a PostgreSQL database holds beyond the server's own objects, as
// (kind, name, definition). Definitions are the catalogue's own texts
// (pg_get_*def), so an object equals ours exactly when its text does; the
// scratch company is read by the same query on the same server.
const char* kPostgresObjects = R"sql(
with ns as (
  select oid, nspname from pg_namespace
  where nspname not in ('pg_catalog', 'information_schema')
    and nspname not like 'pg\_toast%' and nspname not like 'pg\_temp\_%'),
tbl as (
  select c.oid, c.relname, c.relkind, c.relrowsecurity, c.reloptions,
         case when n.nspname = 'public' then '' else n.nspname || '.' end as prefix
  from pg_class c join ns n on n.oid = c.relnamespace)
select 'schema', nspname, '' from ns
union all
select case when relkind in ('r', 'p') then 'table' when relkind = 'v' then 'view' when relkind = 'm' then 'materialized view'
            when relkind in ('i', 'I') then 'index' when relkind = 'S' then 'sequence' when relkind = 'f' then 'foreign table'
            when relkind = 'c' then 'type' else 'relation' end,
       prefix || relname,
       case when relkind in ('v', 'm') then pg_get_viewdef(oid)
            when relkind in ('i', 'I') then pg_get_indexdef(oid)
            when relkind = 'S' then (select concat_ws(' ', format_type(s.seqtypid, null), s.seqstart, s.seqincrement, s.seqmin,
                                                      s.seqmax, s.seqcache, s.seqcycle) from pg_sequence s where s.seqrelid = tbl.oid)
            else concat_ws(E'\n',
                   (select string_agg(concat_ws(' ', a.attname, format_type(a.atttypid, a.atttypmod),
                                                case when a.attnotnull then 'not null' end,
                                                nullif(a.attidentity::text, ''), nullif(a.attgenerated::text, ''),
                                                pg_get_expr(d.adbin, d.adrelid),
                                                case when a.attcollation <> ty.typcollation then a.attcollation::regcollation::text end),
                                      E'\n' order by a.attnum)
                    from pg_attribute a join pg_type ty on ty.oid = a.atttypid
                    left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
                    where a.attrelid = tbl.oid and a.attnum > 0 and not a.attisdropped),
                   (select string_agg(con.conname || ' ' || pg_get_constraintdef(con.oid), E'\n' order by con.conname)
                    from pg_constraint con where con.conrelid = tbl.oid),
                   case when relrowsecurity then 'row level security' end,
                   array_to_string(reloptions, ','))
       end
from tbl where relkind <> 't'
union all
select 'trigger', t.tgname || '（表 ' || c.prefix || c.relname || '）', pg_get_triggerdef(t.oid) || ' ' || t.tgenabled::text
from pg_trigger t join tbl c on c.oid = t.tgrelid where not t.tgisinternal
union all
select 'rule', r.rulename || '（表 ' || c.prefix || c.relname || '）', pg_get_ruledef(r.oid)
from pg_rewrite r join tbl c on c.oid = r.ev_class where r.rulename <> '_RETURN'
union all
select 'policy', p.polname || '（表 ' || c.prefix || c.relname || '）',
       concat_ws(' ', p.polcmd::text, p.polpermissive, pg_get_expr(p.polqual, p.polrelid), pg_get_expr(p.polwithcheck, p.polrelid))
from pg_policy p join tbl c on c.oid = p.polrelid
union all
select case p.prokind when 'a' then 'aggregate' when 'p' then 'procedure' else 'function' end,
       p.oid::regprocedure::text,
       case when p.prokind = 'a' then p.prosrc else pg_get_functiondef(p.oid) end
from pg_proc p join ns n on n.oid = p.pronamespace
union all
select case t.typtype when 'd' then 'domain' else 'type' end, t.oid::regtype::text,
       case t.typtype
         when 'e' then (select string_agg(e.enumlabel, ',' order by e.enumsortorder) from pg_enum e where e.enumtypid = t.oid)
         when 'd' then format_type(t.typbasetype, t.typtypmod) || coalesce(' ' || (select string_agg(pg_get_constraintdef(k.oid), ' '
                        order by k.conname) from pg_constraint k where k.contypid = t.oid), '')
         else t.typtype::text end
from pg_type t join ns n on n.oid = t.typnamespace
where t.typtype not in ('c') and t.typcategory <> 'A'
union all
select 'operator', o.oid::regoperator::text, o.oprcode::text from pg_operator o join ns n on n.oid = o.oprnamespace
union all
select 'extension', extname, extversion from pg_extension
union all
select 'event trigger', evtname, evtevent || ' ' || evtfoid::regprocedure::text || ' ' || evtenabled::text from pg_event_trigger
union all
select 'cast', format_type(castsource, null) || ' → ' || format_type(casttarget, null), castfunc::regprocedure::text
from pg_cast where oid >= 16384
union all
select 'language', lanname, '' from pg_language
union all
select 'foreign data wrapper', fdwname, '' from pg_foreign_data_wrapper
union all
select 'server', srvname, '' from pg_foreign_server
union all
select 'publication', pubname, '' from pg_publication
union all
select 'subscription', subname, '' from pg_subscription where subdbid = (select oid from pg_database where datname = current_database())
)sql";

// Objects of a schema that our schema has none of: known by name alone.
// (kind, catalogue, name column, schema column)
const char* const kNamedInSchema[][4] = {
    {"collation", "pg_collation", "collname", "collnamespace"},
    {"conversion", "pg_conversion", "conname", "connamespace"},
    {"operator class", "pg_opclass", "opcname", "opcnamespace"},
    {"operator family", "pg_opfamily", "opfname", "opfnamespace"},
    {"text search configuration", "pg_ts_config", "cfgname", "cfgnamespace"},
    {"text search dictionary", "pg_ts_dict", "dictname", "dictnamespace"},
    {"statistics", "pg_statistic_ext", "stxname", "stxnamespace"},
};

// Appends one union branch per kNamedInSchema row to the fixed query, each giving kind, name and
// an empty definition, joined to the ns list so system schemas stay out. For the first row the
// appended text reads "union all select 'collation', x.collname, '' from pg_collation x join ns n
// on n.oid = x.collnamespace".
QString postgresObjectsQuery()
{
    QString sql = QString::fromUtf8(kPostgresObjects);
    // In the template, %3 and %2 come in the opposite order to the arg() call, so the name column
    // lands after "x." and the catalogue after "from".
    for (const auto& [kind, catalogue, name, schema] : kNamedInSchema)
        sql += QStringLiteral("\nunion all select '%1', x.%3, '' from %2 x join ns n on n.oid = x.%4")
                   .arg(QLatin1String(kind), QLatin1String(catalogue), QLatin1String(name), QLatin1String(schema));
    return sql;
}

// The tab sorts below every printable character, so keys order by kind first and then by name. For
// example, "table\tx" sorts before "table data\ta", which keeps all "table" objects ahead of all
// "table data" ones.
QString key(const QString& kind, const QString& name) { return kind + QLatin1Char('\t') + name; }

// "触发器 tr_x（表 dbjlsub）"; an object without a name (a script's opening settings) by its kind alone.
QString described(const SchemaObject& o)
{
    // An empty name gives the kind word alone: a "preamble" object reads "脚本开头的设置".
    const QString kind = SchemaObjectKindName(o.kind);
    return o.name.isEmpty() ? kind : kind + QLatin1Char(' ') + o.name;
}

} // namespace

// The name is lower-cased and the kind is kept as given, so "IX_A" and "ix_a" of the same kind
// count as one object. try_emplace never replaces an entry: added "index"/"IX_A" with "d1" and
// then "index"/"ix_a" with "d2", the entry's definition becomes "d1\nd2".
void AddSchemaObject(SchemaObjects& objects, const QString& kind, const QString& name, const QString& definition)
{
    const QString lower = name.toLower();
    auto [it, added] = objects.try_emplace(key(kind, lower), SchemaObject{kind, lower, definition});
    if (!added)
        it->second.definition += QLatin1Char('\n') + definition;
}

QString SchemaObjectKindName(const QString& kind)
{
    // Built once on first call, because a function-local static is initialised only once, even
    // when several threads call.
    static const std::map<QString, QString> names = {
        {QStringLiteral("table"), QStringLiteral("表")},
        {QStringLiteral("view"), QStringLiteral("视图")},
        {QStringLiteral("materialized view"), QStringLiteral("物化视图")},
        {QStringLiteral("index"), QStringLiteral("索引")},
        {QStringLiteral("trigger"), QStringLiteral("触发器")},
        {QStringLiteral("function"), QStringLiteral("函数")},
        {QStringLiteral("procedure"), QStringLiteral("过程")},
        {QStringLiteral("aggregate"), QStringLiteral("聚合函数")},
        {QStringLiteral("constraint"), QStringLiteral("约束")},
        {QStringLiteral("check constraint"), QStringLiteral("约束")},
        {QStringLiteral("fk constraint"), QStringLiteral("外键约束")},
        {QStringLiteral("default"), QStringLiteral("默认值")},
        {QStringLiteral("sequence"), QStringLiteral("序列")},
        {QStringLiteral("sequence owned by"), QStringLiteral("序列归属")},
        {QStringLiteral("sequence set"), QStringLiteral("序列当前值")},
        {QStringLiteral("table data"), QStringLiteral("表数据")},
        {QStringLiteral("type"), QStringLiteral("类型")},
        {QStringLiteral("domain"), QStringLiteral("域")},
        {QStringLiteral("extension"), QStringLiteral("扩展")},
        {QStringLiteral("event trigger"), QStringLiteral("事件触发器")},
        {QStringLiteral("rule"), QStringLiteral("规则")},
        {QStringLiteral("policy"), QStringLiteral("行级安全策略")},
        {QStringLiteral("row security"), QStringLiteral("行级安全")},
        {QStringLiteral("schema"), QStringLiteral("模式")},
        {QStringLiteral("comment"), QStringLiteral("注释")},
        {QStringLiteral("operator"), QStringLiteral("运算符")},
        {QStringLiteral("operator class"), QStringLiteral("运算符类")},
        {QStringLiteral("operator family"), QStringLiteral("运算符族")},
        {QStringLiteral("collation"), QStringLiteral("排序规则")},
        {QStringLiteral("conversion"), QStringLiteral("编码转换")},
        {QStringLiteral("text search configuration"), QStringLiteral("全文检索配置")},
        {QStringLiteral("text search dictionary"), QStringLiteral("全文检索词典")},
        {QStringLiteral("statistics"), QStringLiteral("统计对象")},
        {QStringLiteral("cast"), QStringLiteral("类型转换")},
        {QStringLiteral("language"), QStringLiteral("过程语言")},
        {QStringLiteral("foreign table"), QStringLiteral("外部表")},
        {QStringLiteral("foreign data wrapper"), QStringLiteral("外部数据包装器")},
        {QStringLiteral("server"), QStringLiteral("外部服务器")},
        {QStringLiteral("publication"), QStringLiteral("发布")},
        {QStringLiteral("subscription"), QStringLiteral("订阅")},
        {QStringLiteral("preamble"), QStringLiteral("脚本开头的设置")},
    };
    const auto it = names.find(kind);
    // A kind the map lacks reads as its code behind "对象 ". The PostgreSQL query's fallback kind
    // "relation" therefore reads "对象 relation".
    return it != names.end() ? it->second : QStringLiteral("对象 ") + kind;
}

// `schema` becomes the qualifier of sqlite_master in the statement text, so an attached database
// is read through its own catalogue.
SchemaObjects SqliteSchemaObjects(const QSqlDatabase& db, const QString& schema)
{
    SchemaObjects objects;
    QSqlQuery q(db);
    // SQLite's own tables (autoincrement counters, planner statistics) and the
    // indexes of a table's unique constraints follow from what is ours.
    Exec(q, QStringLiteral("select type, name, tbl_name, coalesce(sql, '') from %1.sqlite_master"
                           " where not (name = 'sqlite_sequence' or name like 'sqlite\\_stat%' escape '\\'"
                           " or (type = 'index' and name like 'sqlite\\_autoindex\\_%' escape '\\'))")
                .arg(schema));
    while (q.next()) {
        const QString type = q.value(0).toString();
        QString name = q.value(1).toString();
        // The owning table becomes part of a trigger's name, in the same "（表 …）" form the
        // PostgreSQL query uses. A trigger of the same name on another table then counts as a
        // different object.
        if (type == QLatin1String("trigger"))
            name += QStringLiteral("（表 %1）").arg(q.value(2).toString().toLower());
        // sqlite_master's type values ("table", "index", "view", "trigger") serve directly as kind
        // codes. The coalesce turns a missing sql text into an empty definition.
        AddSchemaObject(objects, type, name, q.value(3).toString());
    }
    return objects;
}

SchemaObjects PostgresSchemaObjects(Tdm& dm)
{
    SchemaObjects objects;
    QSqlQuery q(dm.adoc);
    Exec(q, postgresObjectsQuery());
    while (q.next())
        AddSchemaObject(objects, q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return objects;
}

// On SQLite only the "main" schema of the connection is read.
SchemaObjects CompanySchemaObjects(Tdm& dm)
{
    return dm.backend() == Backend::Sqlite ? SqliteSchemaObjects(dm.adoc) : PostgresSchemaObjects(dm);
}

// The result is cached by where the scratch company would live plus the version. Server "db1",
// port 5432 and version 12 give "db1:5432/12"; every SQLite company of version 12 shares
// "sqlite/12". The returned reference stays valid because entries are never erased and std::map
// does not move its nodes on insert.
const SchemaObjects& OurSchemaObjects(const ConnectionConfig& company, int version)
{
    static QMutex mutex;
    static std::map<QString, SchemaObjects> known;
    // The lock is held across building the scratch company, so a second caller waits for the first
    // result instead of building its own.
    const QMutexLocker lock(&mutex);
    const QString where = company.backend == Backend::Sqlite
        ? QStringLiteral("sqlite")
        : QStringLiteral("%1:%2").arg(company.server).arg(company.port);
    const QString id = QStringLiteral("%1/%2").arg(where).arg(version);
    if (const auto it = known.find(id); it != known.end())
        return it->second;
    // If ScratchCompany or the read throws, nothing is stored, and the next call tries again. The
    // scratch database is dropped when `scratch` goes out of scope, after its objects have been
    // copied into `known`.
    ScratchCompany scratch(company, version);
    return known.emplace(id, CompanySchemaObjects(scratch.dm())).first->second;
}

// Merges two maps sorted by key. With found {A, C} and expected {B, C}: A < B reports "多余的 A",
// then B < C reports "缺少 B", then the two C entries are compared by definition.
QStringList CompareSchemaObjects(const SchemaObjects& found, const SchemaObjects& expected)
{
    QStringList problems;
    auto f = found.begin();
    auto e = expected.begin();
    while (f != found.end() || e != expected.end()) {
        // Once `expected` is used up, everything left in `found` is extra; the test on `e` comes
        // first so an end iterator is never dereferenced.
        if (e == expected.end() || (f != found.end() && f->first < e->first)) {
            problems << QStringLiteral("多余的") + described(f->second);
            ++f;
        } else if (f == found.end() || e->first < f->first) {
            problems << QStringLiteral("缺少") + described(e->second);
            ++e;
        } else {
            // Definitions are compared as exact text, whitespace and case included.
            if (f->second.definition != e->second.definition)
                problems << described(f->second) + QStringLiteral(" 定义不符");
            ++f;
            ++e;
        }
    }
    return problems;
}

QStringList SchemaObjectProblems(Tdm& dm)
{
    // A version at or below zero is reported as a database not made by this program, and a version
    // above LatestSchemaVersion is reported rather than compared. In both cases no scratch company
    // is built.
    const int version = SchemaVersion(dm);
    if (version <= 0)
        return {QStringLiteral("%1 不是本程序的公司数据库").arg(dm.config().describe())};
    if (version > LatestSchemaVersion())
        return {QStringLiteral("数据库的版本(%1)高于本程序支持的版本(%2)，无法检查").arg(version).arg(LatestSchemaVersion())};
    // The company's objects go first, so "多余的" names what the company has beyond the scratch
    // company of its version.
    return CompareSchemaObjects(CompanySchemaObjects(dm), OurSchemaObjects(dm.config(), version));
}

} // namespace cs
