#pragma once
// The selection screens the list restriction "基本信息授权表" adds rows from.
// The warehouse, item and party screens belong to the master-data areas: each
// registers its picker here under its kind, so the frame does not depend on them.
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// One chosen entry, as SYS_JBXXSQ keeps it.
struct RestrictionChoice {
    QString code;      // KZBH
    QString name;      // KZMC
    QString matchCode; // kzmm: warehouse code, item category code or the party's dw_bcbm
    int id = 0;        // kzid
};

// Shows a selection screen and returns what the user chose (empty when cancelled).
using RestrictionPicker = std::function<QVector<RestrictionChoice>(QWidget* parent)>;

// kind: "仓库", "物料" or "单位". A null picker removes the registration.
void RegisterRestrictionPicker(const QString& kind, RestrictionPicker picker);
// The registered picker; null when none is.
RestrictionPicker FindRestrictionPicker(const QString& kind);
