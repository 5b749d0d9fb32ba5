/*
 * Builds, labels, reads and fills the filter-bar editors from one static table of FilterField
 * entries. Each entry gives its filter, caption, editor kind and the ReportParams member it maps
 * to. List entries also name a function that builds caption/value pairs for the current report.
 * MakeFilterEditor creates the widget by kind. ReadFilterEditor takes a value from the widget's
 * actual type and stores it through the member pointer, and ShowFilterEditor does the reverse. The
 * member pointer variant is resolved with std::visit, so an entry with no member (monostate) is
 * never written and never shown.
 */
#include "ui/reports/ReportFilterFields.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/reports/ReportChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <type_traits>

namespace cs {
namespace {

using Choices = QVector<QPair<QString, QVariant>>;
using State = ReportParams::OrderState;

// A leading all-warehouses entry carries 0; each choice then gives its second element as caption
// and its first as value.
Choices warehouses(const ReportDef&)
{
    Choices c{{QStringLiteral("全部仓库"), 0}};
    for (const auto& w : WarehouseChoices(Tdm::current()))
        c.append({w.second, w.first});
    return c;
}

Choices makers(const ReportDef&)
{
    // The blank first entry carries an empty string, so an empty maker parameter selects it when
    // the editor is filled.
    Choices c{{QString(), QString()}};
    for (const QString& name : MakerChoices(Tdm::current()))
        c.append({name, name});
    return c;
}

Choices months(const ReportDef&)
{
    Choices c;
    // The counter is pre-incremented, so the twelve entries carry 1 through 12, not 0 through 11.
    int month = 0;
    for (const char* m : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
        c.append({QString::fromUtf8(m), ++month});
    return c;
}

Choices orderKinds(const ReportDef&)
{
    // 0 means any kind; the other values come from code() of each OrderKind, matching what
    // setMember stores.
    return {{QStringLiteral("全部"), 0},
            {QStringLiteral("销售订单"), code(OrderKind::Sales)},
            {QStringLiteral("采购订单"), code(OrderKind::Purchase)}};
}

Choices orderStates(const ReportDef&)
{
    // Values are the enum's int form; memberValue and setMember convert to and from this int so
    // findData can match them.
    return {{QStringLiteral("二者"), int(State::Both)},
            {QStringLiteral("未完成"), int(State::Open)},
            {QStringLiteral("已完成"), int(State::Completed)}};
}

// The fields a "过滤条件：" list offers, as the report declares them.
Choices fieldChoices(const ReportDef& r)
{
    Choices c;
    // With choiceNoneFirst a blank entry leads, so the list can be left without a field.
    if (r.choiceNoneFirst)
        c.append({QString(), QString()});
    for (const auto& [caption, field] : r.fieldChoices)
        c.append({caption, field});
    return c;
}

// An invalid QVariant comes back for monostate, and OrderState comes back as int so it compares
// equal to the orderStates list data.
QVariant memberValue(const ParamsMember& member, const ReportParams& p)
{
    return std::visit(
        [&p](auto m) -> QVariant {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<M, State ReportParams::*>)
                return int(p.*m);
            else
                return QVariant::fromValue(p.*m);
        },
        member);
}

// A monostate member writes nothing. QVariant::value converts to the member's own type and yields
// that type's default when conversion fails.
void setMember(const ParamsMember& member, ReportParams& p, const QVariant& value)
{
    std::visit(
        [&p, &value](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, State ReportParams::*>)
                p.*m = static_cast<State>(value.toInt());
            else if constexpr (!std::is_same_v<M, std::monostate>)
                p.*m = value.value<std::remove_reference_t<decltype(p.*m)>>();
        },
        member);
}

} // namespace

const QVector<FilterField>& ReportFilterFields()
{
    using F = ReportFilter;
    using K = FilterEditorKind;
    using P = ReportParams;
    // The table is built once and returned by reference, so entry addresses stay fixed;
    // FilterLabel and the screen compare and store pointers to entries. A filter with several
    // rows, such as Period, yields several editors in this order.
    static const QVector<FilterField> fields = {
        // One fixed field: the party a drill fixed, or else its item.
        {F::Party, QStringLiteral("单位名称："), K::Fixed, {}, nullptr, FilterReaction::None, FilterPick::Party},
        {F::Item, QStringLiteral("物品名称："), K::Fixed},
        {F::PartyNumber, QStringLiteral("单位编号："), K::Text, &P::partyNumber},
        {F::PartyName, QStringLiteral("单位名称："), K::Text, &P::partyName, nullptr, FilterReaction::Finds, FilterPick::Party},
        {F::ItemNumber, QStringLiteral("物品编号："), K::Text, &P::itemNumber},
        {F::ItemText, QStringLiteral("商品名称、规格："), K::Text, &P::itemText, nullptr, FilterReaction::Finds},
        {F::Period, QStringLiteral("开始日期："), K::Date, &P::from, nullptr, FilterReaction::Finds},
        {F::Period, QStringLiteral("结束日期："), K::Date, &P::to, nullptr, FilterReaction::Finds},
        {F::OrderKind, QStringLiteral("单据类型："), K::List, &P::orderKind, orderKinds, FilterReaction::Finds},
        {F::CustomerOrderNo, QStringLiteral("客户订单号："), K::Text, &P::customerOrderNo},
        {F::OrderState, QStringLiteral("状态："), K::List, &P::orderState, orderStates},
        {F::FieldChoice, QStringLiteral("过滤条件："), K::List, &P::choiceField, fieldChoices},
        {F::FieldChoice, QString(), K::Text, &P::choiceText},
        {F::DueDate, QStringLiteral("到期日期："), K::Date, &P::dueDate},
        {F::YearMonth, QStringLiteral("年份："), K::Year, &P::year},
        {F::YearMonth, QStringLiteral("月份："), K::List, &P::month, months},
        {F::Warehouse, QStringLiteral("仓库名称："), K::List, &P::warehouseId, warehouses, FilterReaction::Restarts},
        {F::Handler, QStringLiteral("经手人："), K::Text, &P::handler, nullptr, FilterReaction::None, FilterPick::Handler},
        {F::Maker, QStringLiteral("制单员："), K::List, &P::maker, makers},
        {F::Model, QStringLiteral("型号："), K::Text, &P::model},
        {F::Model, QStringLiteral("只显示有销售数量"), K::Check, &P::soldOnly},
        {F::Batch, QStringLiteral("批号"), K::Check, &P::batch, nullptr, FilterReaction::Restarts},
        {F::Unposted, QStringLiteral("含末审单据否"), K::Check, &P::includeUnposted},
    };
    return fields;
}

QString FilterLabel(const FilterField& field, const ReportDef& report)
{
    const QVector<FilterField>& all = ReportFilterFields();
    // An entry is its filter's first editor only when the first table entry with that filter is
    // this very object, so a copy of an entry never counts as first.
    const bool first = std::find_if(all.begin(), all.end(), [&](const FilterField& f) { return f.filter == field.filter; }) == &field;
    // Only the first editor takes the report's override; the Period end-date row, for instance,
    // keeps its own label.
    if (first && report.filterLabels.contains(field.filter))
        return report.filterLabels.value(field.filter);
    // Beside a party the question is put shorter.
    if (field.filter == ReportFilter::Unposted && report.takes(ReportFilter::Party))
        return QStringLiteral("含末审核否");
    return field.label;
}

QWidget* MakeFilterEditor(const FilterField& field, const ReportDef& report, QWidget* parent)
{
    // A Check editor puts its label inside the box itself, which is why the screen adds no
    // separate QLabel for it.
    switch (field.kind) {
    case FilterEditorKind::Text: return new QLineEdit(parent);
    case FilterEditorKind::Fixed: {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        return e;
    }
    case FilterEditorKind::Check: return new QCheckBox(FilterLabel(field, report), parent);
    case FilterEditorKind::Date: {
        auto* e = new QDateEdit(parent);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return e;
    }
    case FilterEditorKind::Year: {
        auto* e = new QSpinBox(parent);
        e->setRange(1000, 3000);
        return e;
    }
    case FilterEditorKind::List: {
        auto* e = new QComboBox(parent);
        // Every List entry in the table has a choices function; the entries are rebuilt for the
        // given report each time an editor is made.
        for (const auto& [caption, value] : field.choices(report))
            e->addItem(caption, value);
        return e;
    }
    }
    // Reached only for a value outside the listed kinds.
    return nullptr;
}

void ReadFilterEditor(const FilterField& field, const QWidget* editor, ReportParams& p)
{
    QVariant value;
    // Dispatch is on the widget's real type, not the entry's kind, so a Fixed read-only line edit
    // is read as text; an unknown widget leaves the value invalid.
    if (const auto* e = qobject_cast<const QLineEdit*>(editor))
        value = e->text().trimmed();
    else if (const auto* d = qobject_cast<const QDateEdit*>(editor))
        value = d->date();
    else if (const auto* c = qobject_cast<const QCheckBox*>(editor))
        value = c->isChecked();
    else if (const auto* s = qobject_cast<const QSpinBox*>(editor))
        value = s->value();
    else if (const auto* l = qobject_cast<const QComboBox*>(editor))
        value = l->currentData();
    setMember(field.member, p, value);
}

void ShowFilterEditor(const FilterField& field, QWidget* editor, const ReportParams& p)
{
    // Entries without a member, such as both Fixed ones, keep whatever text the screen set in
    // them.
    if (std::holds_alternative<std::monostate>(field.member))
        return;
    const QVariant value = memberValue(field.member, p);
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(value.toString());
    else if (auto* d = qobject_cast<QDateEdit*>(editor))
        d->setDate(value.toDate());
    else if (auto* c = qobject_cast<QCheckBox*>(editor))
        c->setChecked(value.toBool());
    else if (auto* s = qobject_cast<QSpinBox*>(editor))
        s->setValue(value.toInt());
    else if (auto* l = qobject_cast<QComboBox*>(editor))
        l->setCurrentIndex(std::max(0, l->findData(value))); // a value not offered shows the first entry
}

} // namespace cs
