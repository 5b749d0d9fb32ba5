/*
 * A process-wide table maps each kind to its picker. Registering again under a kind replaces the
 * earlier picker, and an unknown kind yields an empty, null picker.
 */
#include "ui/widgets/RestrictionPickers.h"

#include <QHash>

namespace {

QHash<QString, RestrictionPicker>& pickers()
{
    static QHash<QString, RestrictionPicker> registry;
    return registry;
}

} // namespace

void RegisterRestrictionPicker(const QString& kind, RestrictionPicker picker)
{
    if (picker)
        pickers().insert(kind, std::move(picker));
    else
        pickers().remove(kind);
}

RestrictionPicker FindRestrictionPicker(const QString& kind) { return pickers().value(kind); }
