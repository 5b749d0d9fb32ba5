// Triggers, views and functions against the schema's own definitions. The
// comparison itself belongs to the database layer (core/db/SchemaObjects.h,
// cs::SchemaObjectProblems); this is the company check's one call site of it.
// Until that header is part of the build the category reports nothing.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"

#if __has_include("core/db/SchemaObjects.h")
#include "core/db/SchemaObjects.h"
#define CS_HAVE_SCHEMA_OBJECTS 1
#endif

namespace cs::check {

void CheckSchemaObjects(Tdm& dm, ProblemList& out)
{
#ifdef CS_HAVE_SCHEMA_OBJECTS
    // MERGE POINT "数据库对象": each text names one object that differs from our definition.
    for (const QString& problem : cs::SchemaObjectProblems(dm))
        out.add(kCheckSchemaObjects, problem, {});
#else
    Q_UNUSED(dm);
    Q_UNUSED(out);
#endif
}

} // namespace cs::check
