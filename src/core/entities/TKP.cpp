/*
 * Maps the KP invoice header and loads or removes its KPSUB lines. A new header is marked as
 * sales; the DWID and KPRQ setters refuse 0 and the null date, and beforeSave repeats both checks
 * for headers where they were never set. beforeDelete deletes every line found by FID, in AUTOID
 * order.
 */
#include "core/entities/TKP.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/DocumentIdentity.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/TKPSUB.h"

#include <QSqlQuery>

const QString& TKP::SalesKind()
{
    static const QString kind = QStringLiteral("X");
    return kind;
}

const QString& TKP::PurchaseKind()
{
    static const QString kind = QStringLiteral("C");
    return kind;
}

const cs::TableDef& TKP::Def()
{
    static const cs::TableDef def{QStringLiteral("KP"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TKP::TKP(Tdm& dm) : Tbase(Def(), dm) { setlx(SalesKind()); }

TKP::~TKP() = default;

void TKP::setDWID(int party)
{
    if (party == 0)
        RaiseError(QStringLiteral("单位名称不能为空!!!"));
    setValue(Column::DWID, party);
}

void TKP::setKPRQ(const QDate& d)
{
    if (TWEXTOOL::IsNullDate(d))
        RaiseError(QStringLiteral("开票日期不能为空!!!"));
    setValue(Column::KPRQ, d);
}

void TKP::beforeSave()
{
    // A header whose party or date was never set is refused as the setters refuse 0 and the null date.
    if (DWID() == 0)
        RaiseError(QStringLiteral("单位名称不能为空!!!"));
    if (TWEXTOOL::IsNullDate(KPRQ()))
        RaiseError(QStringLiteral("开票日期不能为空!!!"));
    // The lx and djbh checks are skipped while writingPlainly() is true.
    if (!writingPlainly()) {
        cs::RefuseKindChange(*this, Column::lx);
        cs::RefuseTakenNumber(*this, Column::djbh);
    }
    // KPJE is rounded to scale 4 on every save.
    setKPJE(cs::RoundToScale(KPJE(), 4));
}

std::vector<std::unique_ptr<TKPSUB>> TKP::LoadLines()
{
    QVector<int> keys;
    // A header with ID 0 runs no query and gets an empty list.
    if (ID() != 0) {
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        cs::Exec(q, QStringLiteral("select AUTOID from KPSUB where FID = ? order by AUTOID"), {ID()});
        while (q.next())
            keys << q.value(0).toInt();
    }
    std::vector<std::unique_ptr<TKPSUB>> lines;
    lines.reserve(keys.size());
    for (int key : keys) {
        auto line = std::make_unique<TKPSUB>(dm());
        // A key whose row fails to load is skipped, so the list can be shorter than the keys read.
        if (line->LoadById(key))
            lines.push_back(std::move(line));
    }
    return lines;
}

void TKP::DeleteLines()
{
    for (const auto& line : LoadLines())
        line->Delete();
}

void TKP::beforeDelete() { DeleteLines(); }
