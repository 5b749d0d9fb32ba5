/*
 * Keeps the company options of sys_xtcs in memory, one tdblink per connection. of() creates it on
 * first use and attaches it to the Tdm, and the constructor runs LoadParameters. LoadParameters
 * resets every cached value, reads all rows, then sorts each row by id into a switch, the default
 * warehouse, a mask, the tax label or the blank-row count. CostingMethod and CompanyHeading query
 * the table on every call instead.
 */
#include "core/system/tdblink.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QVector>

// Trimmed and lower-cased first, so " True " and "YES" are on; "0.0" parses to 0 and is off; "abc"
// fails to parse and is off; "2" is on.
bool TextAsSwitch(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

namespace cs {

QString CompanyHeading(Tdm& dm)
{
    // Trimmed, so a heading of only spaces prints as empty.
    return Scalar(dm, QStringLiteral("select defvalue from sys_xtcs where ID = ?"), {code(Option::CompanyHeading)}).toString().trimmed();
}

} // namespace cs

tdblink::tdblink(Tdm& dm) : dm_(dm) { LoadParameters(); }

tdblink& tdblink::of(Tdm& dm)
{
    // Keyed by the tdblink type, so each Tdm holds at most one; the first call finds an empty slot
    // and builds the object, which loads the options.
    std::shared_ptr<void>& slot = dm.attached[std::type_index(typeid(tdblink))];
    if (!slot)
        slot = std::make_shared<tdblink>(dm);
    return *static_cast<tdblink*>(slot.get());
}

void tdblink::LoadParameters()
{
    // The ids read as on/off from value1; every other id is either handled below or ignored.
    static const QList<int> switches = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};
    // Reset first, so a repeated load does not keep values whose rows have since gone; a missing
    // switch then reads off.
    options_.clear();
    defaultWarehouseId_ = 0;
    priceMask_ = amountMask_ = QStringLiteral("0.0");
    hideTaxLabel_ = false;
    deliveryBlankRows_ = 0;
    problem_.clear();

    // All rows are read first: a second statement while a server result is
    // still being read would discard the rest of it.
    struct Row {
        int id;
        bool on;
        QString text;
    };
    QVector<Row> rows;
    QSqlQuery& q = dm_.qtemp1;
    q.setForwardOnly(true);
    cs::Exec(q, QStringLiteral("select id, value1, defvalue from sys_xtcs"));
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toInt() != 0, q.value(2).toString().trimmed()});
    q.finish();

    for (const Row& r : rows) {
        if (switches.contains(r.id)) {
            options_[r.id] = r.on;
        } else if (r.id == cs::code(cs::Option::DefaultWarehouse)) {
            // The warehouse table arrives with the master data; until then no default.
            if (!r.text.isEmpty() && !cs::CatalogTable(dm_, QStringLiteral("jc_ckinfo")).isEmpty()) {
                const QVariant wh = cs::Scalar(dm_, QStringLiteral("select id from jc_ckinfo where ck_no = ?"), {r.text});
                // No warehouse with that code gives an invalid value, so 0.
                defaultWarehouseId_ = wh.isValid() ? wh.toInt() : 0;
            }
        } else if (r.id == cs::code(cs::Option::PriceMask)) {
            priceMask_ = r.text;
        } else if (r.id == cs::code(cs::Option::AmountMask)) {
            amountMask_ = r.text;
        } else if (r.id == cs::code(cs::Option::HideTaxLabel)) {
            hideTaxLabel_ = TextAsSwitch(r.text);
        } else if (r.id == cs::code(cs::Option::DeliveryBlankRows)) {
            bool ok = true;
            // "3a" leaves ok false, so the count becomes 0 and problem_ records the text.
            deliveryBlankRows_ = r.text.isEmpty() ? 0 : r.text.toInt(&ok);
            if (!ok) {
                // A bad entry must not keep the program from starting.
                deliveryBlankRows_ = 0;
                problem_ = QStringLiteral("参数 28（销售单空行数）的值“%1”不是整数，已按 0 处理").arg(r.text);
            }
        }
    }
    // A stored empty mask would replace the reset value, so the default is put back.
    if (priceMask_.isEmpty())
        priceMask_ = QStringLiteral("0.0");
    if (amountMask_.isEmpty())
        amountMask_ = QStringLiteral("0.0");
}

QString tdblink::CostingMethod() const
{
    const QString m = cs::Scalar(dm_, QStringLiteral("select defvalue from sys_xtcs where id = ?"), {cs::code(cs::Option::CostingMethod)})
                          .toString()
                          .trimmed();
    // Any other stored text, including an empty or misspelled one, counts as 设定成本.
    return m == QStringLiteral("移动加权平均法") ? m : QStringLiteral("设定成本");
}
