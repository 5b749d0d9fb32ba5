// Triggers, views and functions against the schema's own definitions. The
// comparison itself belongs to the database layer (core/db/SchemaObjects.h);
// this is the company check's one call site of it.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"
#include "core/db/SchemaObjects.h"

namespace cs::check {

void CheckSchemaObjects(Tdm& dm, ProblemList& out)
{
    // Each text names one object that differs from our definition.
    for (const QString& problem : cs::SchemaObjectProblems(dm))
        out.add(kCheckSchemaObjects, problem, {});
}

} // namespace cs::check
