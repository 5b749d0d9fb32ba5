/*
 * Reads the price proposals documents show: the record applying at a date, a party's last price
 * from the source its dw_qjfs selects, an item's earlier prices with a party, and the last
 * customer record price. Each function runs its own query and writes nothing.
 */
#include "core/inventory/PriceLookups.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/frame/DocType.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

std::unique_ptr<TJC_KHWPZL> PriceRecordAt(Tdm& dm, int itemId, int partyId, const QDate& date)
{
    auto record = std::make_unique<TJC_KHWPZL>(dm);
    // An invalid date returns the empty record without querying.
    if (!date.isValid())
        return record;
    // Compared with the start of the next day, so a record stamped with a
    // time of day still applies on its own day, on either backend.
    const QVariant id = Scalar(dm,
                               QStringLiteral("select id from JC_KHWPZL where dwid = ? and wpid = ? and djrq < ?"
                                              " order by djrq desc, id desc limit 1"),
                               {partyId, itemId, date.addDays(1).toString(Qt::ISODate)});
    if (id.isValid())
        record->LoadById(id);
    return record;
}

PartyPrice LastPartyPrice(Tdm& dm, int itemId, int partyId)
{
    const bool fromRecords
        = Scalar(dm, QStringLiteral("select dw_qjfs from jc_dwinfo where ID = ?"), {partyId}).toString().trimmed() == QLatin1String("1");
    const QString sql = fromRecords ? QStringLiteral("select wpdj, wpsl, wpbhsdj from JC_KHWPZL where dwid = ? and wpid = ?"
                                                     " order by djrq desc, id desc limit 1")
                                    : QStringLiteral("select WPDJ, WPSL, WPBHSDJ from JC_GKJGB where DWID = ? and WPID = ?"
                                                     " order by djrq desc, ID desc limit 1");
    // finish ends the read so the cached query can run again on the next call.
    QSqlQuery& q = ExecCached(dm, sql, {partyId, itemId});
    PartyPrice found;
    if (q.next())
        found = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    q.finish();
    return found;
}

DataSet HistoryPrices(Tdm& dm, int partyId, int itemId, int documentType)
{
    QString kinds;
    if (isPurchaseDocument(documentType))
        kinds = QStringLiteral("(b.djlx = %1 or b.djlx = %2)").arg(code(DocType::PurchaseReceipt)).arg(code(DocType::PurchaseReturn));
    else if (documentType == code(DocType::SalesDelivery) || documentType == code(DocType::SalesReturn))
        kinds = QStringLiteral("b.djlx = %1").arg(code(DocType::SalesDelivery));
    else
        kinds = QStringLiteral("1 = 0");
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select a.sub_wpdj, b.djrq, a.sub_wpsl from dbjlsub a join dbjl b on b.id = a.sub_id"
                                     " where %1 and b.dwid = ? and a.sub_wpid = ? order by b.djrq desc, a.autoid desc")
                          .arg(kinds),
                      {partyId, itemId});
    return rows;
}

double LastCustomerPrice(Tdm& dm, int partyId, int itemId)
{
    // On equal dates the higher id, the later written record, wins.
    return Scalar(dm, QStringLiteral("select wpdj from jc_khwpzl where wpid = ? and dwid = ? order by djrq desc, id desc limit 1"),
                  {itemId, partyId})
        .toDouble();
}

} // namespace cs
