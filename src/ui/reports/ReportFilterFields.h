#pragma once
// The filters of the report screen as one table: for every editor of the
// filter bar, the filter it belongs to, its label, the kind of editor and the
// member of ReportParams it reads and shows. The screen builds the editors of
// the filters a report takes in the table's order, reads them into the
// params and fills them from the params through this table alone.
#include "core/reports/ReportDef.h"

#include <QPair>
#include <QVariant>
#include <QVector>
#include <variant>

class QWidget;

namespace cs {

enum class FilterEditorKind {
    Text,  // QLineEdit, the text trimmed
    Fixed, // a read-only QLineEdit naming the party or item fixed by a drill
    Check, // QCheckBox captioned with the label
    Date,  // QDateEdit
    Year,  // QSpinBox
    List,  // QComboBox whose entries carry the parameter's value
};

// What changing an editor does beyond changing the params.
enum class FilterReaction {
    None,
    Finds,    // runs "查找" when the screen finds on change
    Restarts, // back to the top level; a tree report finds again
};

// The "..." beside an editor.
enum class FilterPick { None, Party, Handler };

using ParamsMember = std::variant<std::monostate, QString ReportParams::*, int ReportParams::*, bool ReportParams::*, QDate ReportParams::*,
                                  ReportParams::OrderState ReportParams::*>;
// The entries of a list: caption and the value it stands for.
using FilterChoices = QVector<QPair<QString, QVariant>> (*)(const ReportDef&);

struct FilterField {
    ReportFilter filter;
    QString label; // the report's filterLabels replace it on a filter's first editor
    FilterEditorKind kind;
    ParamsMember member{};
    FilterChoices choices = nullptr;
    FilterReaction reaction = FilterReaction::None;
    FilterPick pick = FilterPick::None;
};

// Every editor of the filter bar, in the order the bar shows them.
const QVector<FilterField>& ReportFilterFields();

// The label an editor shows on this report's screen (empty: none).
QString FilterLabel(const FilterField& field, const ReportDef& report);
QWidget* MakeFilterEditor(const FilterField& field, const ReportDef& report, QWidget* parent);
void ReadFilterEditor(const FilterField& field, const QWidget* editor, ReportParams& p);
void ShowFilterEditor(const FilterField& field, QWidget* editor, const ReportParams& p);

} // namespace cs
