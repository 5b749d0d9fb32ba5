/*
 * Enforces storage limits on every entity write, using the column declarations read from the live
 * schema. DeclaredColumnsOf reads a table's declarations once and caches them per connection. On
 * SQLite it parses the declared type text; on other backends it reads information_schema.
 * CheckStorable walks the written columns and checks text length, NUL characters and numeric
 * range. It then checks the table's tax rate columns and line products from the fixed lists.
 * Refusals go through RaiseError and name the field by its screen caption, or by table and column.
 * FitToColumn uses the same declarations to cut text to fit rather than refuse it.
 */
#include "core/entities/ValueLimits.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TableDef.h"
#include "core/base/Errors.h"
#include "core/base/NumberText.h"

#include <QRegularExpression>
#include <cmath>

namespace cs {
namespace {

// Products the engine forms from one row: left × right.
struct Product {
    const char* table;
    const char* left;
    const char* right;
};
// A table may appear more than once, and each listed pair is checked on its own.
const Product kProducts[] = {
    {"dbjlsub", "sub_wpsl", "sub_wpdj"}, // amount
    {"dbjlsub", "sub_wpsl", "sub_cbj"},  // stock value
    {"dbjlsub", "sub_wpsl", "sub_zqdj"}, // amount before discount
    {"xs_ddsub", "SUB_DDSL", "SUB_WPDJ"},
};

// Tax rate columns.
struct Column {
    const char* table;
    const char* column;
};
// The rate column is named per table: in xs_ddsub it is sub_wpsl, the name dbjlsub uses for
// quantity, so the match must include the table.
const Column kTaxRates[] = {
    {"dbjlsub", "sub_sl"},
    {"xs_ddsub", "sub_wpsl"},
    {"jc_khwpzl", "wpsl"},
    {"jc_gkjgb", "WPSL"},
};

// What the screens call the columns users type into, so a refusal names the
// field as the clerk knows it; others are named by table and column.
struct Caption {
    const char* table;
    const char* column;
    const char* caption;
};
const Caption kCaptions[] = {
    {"dbjl", "djbh", "单据编号"},
    {"dbjl", "bz", "备注"},
    {"dbjl", "zdr", "制单人"},
    {"dbjl", "sfje", "实收(付)金额"},
    {"dbjl", "yhje", "优惠金额"},
    {"dbjl", "khddh", "客户订单号"},
    {"dbjl", "jsr", "经手人"},
    {"dbjl", "llr", "领料人"},
    {"dbjl", "skqk", "收款情况"},
    {"dbjlsub", "sub_wpsl", "数量"},
    {"dbjlsub", "sub_wpdj", "单价"},
    {"dbjlsub", "sub_wpje", "金额"},
    {"dbjlsub", "sub_cbj", "成本价"},
    {"dbjlsub", "sub_bhsdj", "不含税单价"},
    {"dbjlsub", "sub_sl", "税率"},
    {"dbjlsub", "sub_zkl", "折扣率"},
    {"dbjlsub", "sub_zqdj", "折前单价"},
    {"dbjlsub", "sub_bz", "备注"},
    {"dbjlsub", "sub_ph", "批号"},
    {"dbjlsub", "sub_js", "件数"},
    {"xs_dd", "DJBH", "单据编号"},
    {"xs_dd", "BZ", "备注"},
    {"xs_dd", "ZDR", "制单人"},
    {"xs_dd", "khddh", "客户订单号"},
    {"xs_dd", "bbfh", "币别"},
    {"xs_ddsub", "SUB_DDSL", "订货数量"},
    {"xs_ddsub", "SUB_WPDJ", "单价"},
    {"xs_ddsub", "SUB_DDJE", "金额"},
    {"xs_ddsub", "sub_wpbhsdj", "不含税单价"},
    {"xs_ddsub", "sub_wpsl", "税率"},
    {"xs_ddsub", "SUB_BZ", "备注"},
    {"xs_ddsub", "sub_ph", "批号"},
    {"xs_ddsub", "sub_xflh", "客户料号"},
    {"KP", "djbh", "单据编号"},
    {"KP", "BZ", "备注"},
    {"KP", "KPJE", "开票金额"},
    {"KPSUB", "KPSL", "开票数量"},
    {"KPSUB", "KPDJ", "开票单价"},
    {"KPSUB", "KPJE", "开票金额"},
    {"KPSUB", "bhsdj", "不含税单价"},
    {"KPSUB", "wpsl", "税率"},
    {"KPSUB", "bz", "明细备注"},
    {"sfd", "DJBH", "单据编号"},
    {"sfd", "BZ", "备注"},
    {"sfd", "zdr", "制单人"},
    {"sfd", "yhje", "优惠金额"},
    {"sfdsub", "sub_sfje", "金额"},
    {"sfdsub", "sub_bz", "明细备注"},
    {"ql_txzz", "DJBH", "单据编号"},
    {"ql_txzz", "BZ", "备注"},
    {"ql_txzz", "ZDR", "制单人"},
    {"ql_txzz", "JE", "金额"},
};

// Compares without case, because the lists and the table descriptions spell names in mixed case
// (SUB_DDSL beside sub_ph).
bool same(const char* a, const QString& b) { return b.compare(QLatin1String(a), Qt::CaseInsensitive) == 0; }

QString fieldName(const TableDef& def, int column)
{
    const QString& name = def.columns[column].name;
    // A linear scan where the first caption matching both table and column wins.
    for (const Caption& c : kCaptions)
        if (same(c.table, def.table) && same(c.column, name))
            return QString::fromUtf8(c.caption);
    return QStringLiteral("字段 %1.%2").arg(def.table, name);
}

// Writes a number without trailing zeros, so 12.5000 becomes 12.5. Non-finite or very large values
// use six significant digits instead of fixed decimals.
QString plain(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        return QString::number(v, 'g', 6);
    QString s = FormatFixed(v, 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Characters as the databases count them (a pair of surrogates is one).
int characters(const QString& s)
{
    // An emoji stored as a surrogate pair has size 2 but counts as 1.
    int n = int(s.size());
    for (const QChar c : s)
        if (c.isLowSurrogate())
            --n;
    return n;
}

// "varchar(20)", "character varying(20)", "char(1)", "numeric(18,4)"…
DeclaredColumn parseSqliteType(const QString& type)
{
    // Matches the base words of the lower-cased type, then an optional length, or precision and
    // scale, in brackets. "numeric(18,4)" gives precision 18 and scale 4, and "decimal(10)" gives
    // precision 10 and scale 0. A type without a number, such as "integer", gives no limits.
    static const QRegularExpression re(QStringLiteral("^\\s*([a-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = re.match(type.toLower());
    DeclaredColumn d;
    if (!m.hasMatch() || m.captured(2).isEmpty())
        return d;
    const QString base = m.captured(1);
    // Any base containing "char" takes a length, so varchar, character varying and char all do.
    if (base.contains(QLatin1String("char")))
        d.length = m.captured(2).toInt();
    else if (base == QLatin1String("numeric") || base == QLatin1String("decimal")) {
        d.precision = m.captured(2).toInt();
        d.scale = m.captured(3).toInt();
    }
    return d;
}

std::shared_ptr<const DeclaredColumns> readDeclarations(Tdm& dm, const TableDef& def)
{
    QHash<QString, DeclaredColumn> byName;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // SQLite keeps the declared type as one text. The other backend reports length, precision and
    // scale in separate columns.
    if (dm.backend() == Backend::Sqlite) {
        Exec(q, QStringLiteral("select name, type from pragma_table_info(?)"), {def.table});
        while (q.next())
            byName.insert(q.value(0).toString().toLower(), parseSqliteType(q.value(1).toString()));
    } else {
        // current_schema() and lower() find the table in the connection's schema, whatever case it
        // was created with.
        Exec(q,
             QStringLiteral("select column_name, data_type, character_maximum_length, numeric_precision, numeric_scale"
                            " from information_schema.columns where table_schema = current_schema() and lower(table_name) = lower(?)"),
             {def.table});
        while (q.next()) {
            DeclaredColumn d;
            const QString type = q.value(1).toString();
            // A varchar reports as "character varying", which contains "char". A numeric without
            // precision has a null precision, which toInt reads as 0, so it gets no range check.
            if (type.contains(QLatin1String("char")))
                d.length = q.value(2).toInt();
            else if (type == QLatin1String("numeric")) {
                d.precision = q.value(3).toInt();
                d.scale = q.value(4).toInt();
            }
            byName.insert(q.value(0).toString().toLower(), d);
        }
    }
    auto out = std::make_shared<DeclaredColumns>();
    // The result is lined up with def's column order. A column the schema does not list gets an
    // empty declaration, which means no limits.
    for (const ColumnDef& c : def.columns)
        out->columns << byName.value(c.name.toLower());
    return out;
}

bool unchanged(const QVector<QVariant>* loaded, const QVector<QVariant>& values, int column)
{
    // Without a loaded row (a new record) no value counts as unchanged, so every value is checked.
    return loaded && (*loaded)[column] == values[column];
}

void checkText(const TableDef& def, int column, const DeclaredColumn& declared, const QString& text)
{
    if (text.contains(QChar(0)))
        RaiseError(QStringLiteral("%1 不能含有空字符(NUL)").arg(fieldName(def, column)));
    // size() is never below the character count, so surrogates are counted only when size()
    // already exceeds the length.
    if (declared.length > 0 && text.size() > declared.length && characters(text) > declared.length)
        RaiseError(QStringLiteral("%1 最多 %2 个字符，现有 %3 个").arg(fieldName(def, column)).arg(declared.length).arg(characters(text)));
}

void checkNumber(const TableDef& def, int column, const DeclaredColumn& declared, double v)
{
    // NaN and infinities are refused even in columns without a declared precision.
    if (!std::isfinite(v))
        RaiseError(QStringLiteral("%1 不是有效的数").arg(fieldName(def, column)));
    if (declared.precision <= 0)
        return;
    const double limit = NumericLimit(declared.precision, declared.scale);
    // The value is rounded to the column's scale first, as it would be stored. With numeric(5,2)
    // the limit is 1000: 999.996 rounds to 1000.00 and is refused, while 999.994 passes.
    if (std::fabs(RoundHalfAway(v, declared.scale)) >= limit)
        RaiseError(QStringLiteral("%1 的值 %2 超出范围，绝对值须小于 %3").arg(fieldName(def, column), plain(v), plain(limit)));
}

} // namespace

double NumericLimit(int precision, int scale) { return std::pow(10.0, precision - scale); }

const DeclaredColumns& DeclaredColumnsOf(Tdm& dm, const TableDef& def)
{
    // Keyed by the TableDef's address, so each description is read once per Tdm. The shared_ptr
    // held in the hash keeps the returned reference valid while its entry stays.
    auto it = dm.declaredColumns.constFind(&def);
    if (it == dm.declaredColumns.constEnd())
        it = dm.declaredColumns.insert(&def, readDeclarations(dm, def));
    return **it;
}

QString FitToColumn(Tdm& dm, const TableDef& def, const QString& column, const QString& text)
{
    const int i = def.indexOf(column);
    // An unknown column name or an undeclared length leaves the text as it is.
    const int length = i < 0 ? 0 : DeclaredColumnsOf(dm, def).columns[i].length;
    if (length <= 0 || characters(text) <= length)
        return text;
    QString cut;
    // Copies whole characters, taking a high surrogate together with its partner, until length
    // characters are copied. With length 3, "abcd" becomes "abc", and a surrogate pair is never
    // split.
    for (int at = 0, n = 0; at < text.size() && n < length; ++n) {
        const int step = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        cut += text.mid(at, step);
        at += step;
    }
    return cut;
}

void CheckStorable(Tdm& dm, const TableDef& def, const QVector<QVariant>& values, const QVector<QVariant>* loaded)
{
    const DeclaredColumns& declared = DeclaredColumnsOf(dm, def);
    for (int i = 0; i < def.columns.size(); ++i) {
        // Unwritten columns, and values equal to the loaded row, are skipped. An old over-long
        // value therefore does not block saving other changes.
        if (!def.columns[i].written || unchanged(loaded, values, i))
            continue;
        if (def.columns[i].type == ColType::Str)
            checkText(def, i, declared.columns[i], values[i].toString());
        else if (def.columns[i].type == ColType::Num)
            checkNumber(def, i, declared.columns[i], values[i].toDouble());
    }
    // Tax rates are checked only in tables the list names. For example, 100 or -1 is refused and
    // 13 passes.
    for (const Column& rate : kTaxRates) {
        if (!same(rate.table, def.table))
            continue;
        const int i = def.indexOf(QLatin1String(rate.column));
        if (i < 0 || unchanged(loaded, values, i))
            continue;
        const double v = values[i].toDouble();
        if (v < 0 || v >= kTaxRateLimit)
            RaiseError(QStringLiteral("%1 须在 0 到 %2 之间(不含 %2)，而不是 %3").arg(fieldName(def, i), plain(kTaxRateLimit), plain(v)));
    }
    for (const Product& p : kProducts) {
        if (!same(p.table, def.table))
            continue;
        const int a = def.indexOf(QLatin1String(p.left)), b = def.indexOf(QLatin1String(p.right));
        // The product is checked when either factor changed, since changing one factor can push an
        // old pair over the limit.
        if (a < 0 || b < 0 || (unchanged(loaded, values, a) && unchanged(loaded, values, b)))
            continue;
        const double product = values[a].toDouble() * values[b].toDouble();
        // With quantity 200000 and price 60000, the product 1.2e10 reaches kMaxLineProduct and is
        // refused.
        if (std::fabs(product) >= kMaxLineProduct)
            RaiseError(QStringLiteral("%1 × %2 = %3 超出范围，绝对值须小于 %4")
                           .arg(fieldName(def, a), fieldName(def, b), plain(product), plain(kMaxLineProduct)));
    }
}

} // namespace cs
