/*
 * Reads the sys_xtcs parameter rows into typed settings when a tdblink is built. The listed ids
 * become on/off options from value1, and ids 9 and 25 to 28 fill the default warehouse, the price
 * and amount masks, the tax-label flag and the delivery blank-row count from defvalue.
 * LoadParameters resets every setting first, so calling it again reloads from scratch;
 * CostingMethod instead reads parameter 8 afresh on each call.
 */
#include "frame/tdblink.h"

#include "db/SchemaCatalog.h"
#include "db/Sql.h"
#include "db/Tdm.h"

bool TextAsSwitch(const QString& text)
{
    // Case and surrounding blanks are ignored; any other text counts only when it parses as a
    // nonzero number, e.g. "2" is on, "0" and "abc" are off.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

tdblink::tdblink(Tdm& dm) : dm_(dm)
{
    LoadParameters();
}

void tdblink::LoadParameters()
{
    static const QList<int> switches = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};
    options_.clear();
    defaultWarehouseId_ = 0;
    priceMask_ = amountMask_ = QStringLiteral("0.0");
    hideTaxLabel_ = false;
    deliveryBlankRows_ = 0;
    problem_.clear();

    // Uses the connection's shared qtemp1 query, which is finished at the end so it holds no open
    // result.
    QSqlQuery& q = dm_.qtemp1;
    q.setForwardOnly(true);
    cs::Exec(q, QStringLiteral("select id, value1, defvalue from sys_xtcs"));
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString text = q.value(2).toString().trimmed();
        if (switches.contains(id)) {
            options_[id] = q.value(1).toInt() != 0;
        } else if (id == 9) {
            // The warehouse table arrives with the master data; until then no default.
            if (!text.isEmpty() && !cs::CatalogTable(dm_, QStringLiteral("jc_ckinfo")).isEmpty()) {
                const QVariant wh = cs::Scalar(dm_, QStringLiteral("select id from jc_ckinfo where ck_no = ?"), {text});
                // A warehouse number not found yields an invalid value and so no default.
                defaultWarehouseId_ = wh.isValid() ? wh.toInt() : 0;
            }
        } else if (id == 25) {
            priceMask_ = text;
        } else if (id == 26) {
            amountMask_ = text;
        } else if (id == 27) {
            hideTaxLabel_ = TextAsSwitch(text);
        } else if (id == 28) {
            bool ok = true;
            deliveryBlankRows_ = text.isEmpty() ? 0 : text.toInt(&ok);
            if (!ok) {
                // A bad entry must not keep the program from starting.
                deliveryBlankRows_ = 0;
                problem_ = QStringLiteral("参数 28（销售单空行数）的值“%1”不是整数，已按 0 处理").arg(text);
            }
        }
        if (priceMask_.isEmpty())
            priceMask_ = QStringLiteral("0.0");
        if (amountMask_.isEmpty())
            amountMask_ = QStringLiteral("0.0");
    }
    q.finish();
}

QString tdblink::CostingMethod() const
{
    const QString m = cs::Scalar(dm_, QStringLiteral("select defvalue from sys_xtcs where id = 8")).toString().trimmed();
    // Any other stored value, blank included, counts as set cost.
    return m == QStringLiteral("移动加权平均法") ? m : QStringLiteral("设定成本");
}
