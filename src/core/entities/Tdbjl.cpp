/*
 * Maps the dbjl stock-document header onto Tbase through a table definition keyed by ID with
 * max-plus-one keys, and adds the work done before a save and the loading of the document's lines.
 * beforeSave validates the header, refuses a changed type or a taken number, fills the type's name
 * and a delivery's daily number, and skips all of these when writing plainly. It rounds the
 * numeric columns on every path. LoadLines reads the line keys in direction-then-key order, loads
 * a Tdbjlsub for each, and gives each its grid row by the rank of its key.
 */
#include "core/entities/Tdbjl.h"
#include "core/frame/DocType.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/DocumentTypes.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/Tdbjlsub.h"

#include <QSqlQuery>
#include <algorithm>

const cs::TableDef& Tdbjl::Def()
{
    // Built once on first call and shared by every Tdbjl; the constructor passes it to Tbase.
    static const cs::TableDef def{QStringLiteral("dbjl"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

Tdbjl::Tdbjl(Tdm& dm) : Tbase(Def(), dm) {}

Tdbjl::~Tdbjl() = default;

void Tdbjl::Save()
{
    // Only mode 0 without a loaded row is dropped; a new object is saved even though nothing was
    // loaded.
    if (mode() == 0 && !loaded())
        return;
    Tbase::Save();
}

void Tdbjl::beforeSave()
{
    if (!writingPlainly()) {
        checkHeader();
        cs::RefuseKindChange(*this, Column::DJLX);
        cs::RefuseTakenNumber(*this, Column::djbh);
        const cs::DocumentType type = cs::DocumentTypeOf(DJLX());
        // An empty savedName leaves djmc as it is. Below, the daily number is max(dqsl)+1 over
        // deliveries with the same DJRQ: with 1 and 2 taken the next gets 3, and the day's first
        // gets 0+1 = 1.
        if (!type.savedName.isEmpty())
            setdjmc(type.savedName);
        // Deliveries are numbered 1, 2, 3 ... per day; a delivery keeps its number.
        if (DJLX() == code(cs::DocType::SalesDelivery) && dqsl() == 0)
            setdqsl(cs::Scalar(dm(), QStringLiteral("select coalesce(max(dqsl), 0) + 1 from dbjl where DJRQ = ? and DJLX = ?"),
                               {DJRQ(), code(cs::DocType::SalesDelivery)})
                        .toInt());
    }
    // Outside the check block, so a plain write is rounded the same way as a checked save.
    roundNumbers();
}

void Tdbjl::checkHeader()
{
    if (TWEXTOOL::IsNullDate(DJRQ()))
        RaiseError(QStringLiteral("登记日期不能为空"));
    if (cs::DocumentTypeOf(DJLX()).partyRequired)
        checkParty();
    // Opening stock may be saved again after approval (sh 1); any other type is refused once sh is
    // 1.
    if (DJLX() != code(cs::DocType::OpeningStock) && sh() == 1)
        RaiseError(QStringLiteral("此单已经审核"));
    if (DJLX() == code(cs::DocType::ProductionIssue) && wpid() == 0)
        RaiseError(QStringLiteral("物品编号不能为空!!!"));
}

void Tdbjl::checkParty()
{
    if (DWID() == 0)
        RaiseError(QStringLiteral("单位编号不能为空"));
    // An invalid result means no party row exists; a row whose dw_SFXJ is "*" marks a category.
    const QVariant mark = cs::Scalar(dm(), QStringLiteral("select dw_SFXJ from jc_dwinfo where ID = ?"), {DWID()});
    if (!mark.isValid())
        RaiseError(QStringLiteral("单位名称不能为空"));
    // Trimmed so that a padded "*" still counts as a category.
    if (mark.toString().trimmed() == QLatin1String("*"))
        RaiseError(QStringLiteral("单位编号: 所选单位是类别(有下级单位)，不能用在单据上"));
}

// The columns keep 4 decimals (the discount factors 2), rounded half away
// from zero here, so both backends store the same value.
void Tdbjl::roundNumbers()
{
    // For example, 0.125 in xszkl becomes 0.13 and -0.125 becomes -0.13; other Num columns keep
    // four places.
    for (int i = 0; i < def().columns.size(); ++i)
        if (def().columns[i].type == cs::ColType::Num)
            setValue(i, cs::RoundToScale(num(i), i == Column::yczkl || i == Column::xszkl ? 2 : 4));
}

std::vector<std::unique_ptr<Tdbjlsub>> Tdbjl::LoadLines()
{
    QVector<int> keys;
    if (ID() != 0) { // a header not yet written has no lines
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        // Ordering by sub_fg puts the -1 (out-of-stock) lines before the 1 lines.
        cs::Exec(q, QStringLiteral("select autoid from dbjlsub where sub_id = ? order by sub_fg, autoid"), {ID()});
        while (q.next())
            keys << q.value(0).toInt();
    }
    // The lines were written in grid order, so their keys rank them there.
    QVector<int> gridOrder = keys;
    // A sorted copy is needed because the query order is not key order. For example, query keys 7,
    // 3, 5 give gridOrder 3, 5, 7, so key 7 gets row 3 and key 3 gets row 1.
    std::sort(gridOrder.begin(), gridOrder.end());
    std::vector<std::unique_ptr<Tdbjlsub>> lines;
    lines.reserve(keys.size());
    for (int key : keys) {
        auto line = std::make_unique<Tdbjlsub>(dm());
        // A key whose row has gone since the query is skipped. The others keep their rank in the
        // full key list, so rows may have gaps.
        if (line->LoadById(key)) {
            // The index of the key in the sorted keys, plus 1, because grid rows count from 1.
            line->SetGridRow(int(std::lower_bound(gridOrder.cbegin(), gridOrder.cend(), key) - gridOrder.cbegin()) + 1);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}
