#include "frame/Parameters.h"

#include "db/Tdm.h"
#include "db/TransactionGuard.h"
#include "entities/TSYS_XTCS.h"

void SaveParameters(Tdm& dm, const ParameterChanges& changes)
{
    cs::TransactionGuard guard(dm);
    {
        TSYS_XTCS method(dm);
        method.LoadById(8);
        method.setdefvalue(changes.costingMethod);
        method.Save();
    }
    for (const auto& [id, on] : changes.switches) {
        TSYS_XTCS row(dm);
        row.LoadById(id);
        row.setvalue1(on ? 1 : 0);
        row.Save();
    }
    for (const auto& [id, text] : changes.texts) {
        TSYS_XTCS row(dm);
        row.LoadById(id);
        row.setdefvalue(text);
        row.Save();
    }
    guard.commit();
}
