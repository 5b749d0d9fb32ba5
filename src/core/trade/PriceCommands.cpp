/*
 * Carries out the price editor's commands on JC_KHWPZL records: reading a record into the editor
 * fields, saving one with its item settled from a pick or from typed texts, deleting records, and
 * applying a float rate. Each writing command opens a TransactionGuard and commits only at the
 * end, so a raised error leaves nothing written. Supplier-side saves and deletes check their right
 * before the transaction opens. Saving on the customer side also rewrites the picked item's name,
 * model, size, unit and mnemonic.
 */
#include "core/trade/PriceCommands.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/base/Errors.h"
#include "core/inventory/PriceRecords.h"
#include "core/system/CommandRights.h"
#include "core/system/tdblink.h"
#include "core/trade/PriceArithmetic.h"
#include "core/frame/TWEXTOOL.h"

#include <QDateTime>

namespace cs {
namespace {

// SavePriceRecord stores this text in ly.
const QString kManual = QStringLiteral("手动");

void requireSideRight(PriceSide side)
{
    // Only the supplier side checks a right; customer commands go ahead without one.
    if (side == PriceSide::Supplier)
        RequireCommandRight(QStringLiteral("供应商物价管理.修改"));
}

QString partyName(Tdm& dm, int partyId)
{
    TJC_DWINFO party(dm);
    // A partyId of 0 or below raises the same error as a missing row, without any lookup.
    if (partyId <= 0 || !party.LoadById(partyId))
        RaiseError(QStringLiteral("单位资料不存在"));
    return party.dw_mc();
}

// The item of a record typed without a pick: the party's item of that name
// and model, or a new bought-in item under the party's category.
int itemFromTexts(Tdm& dm, const PriceRecordEdit& edit)
{
    // A blank name raises before anything is looked up or created.
    if (edit.itemName.trimmed().isEmpty())
        RaiseError(QStringLiteral("请选择对应的物品编号"));
    TJC_WPINFO item(dm);
    item.setWP_MC(edit.itemName);
    item.setWP_XH(edit.model.trimmed());
    // The item is found or created with the party's name as its region, so this also raises when
    // the party is missing.
    item.setwp_qy(partyName(dm, edit.partyId));
    item.FindOrCreateByName();
    return item.ID();
}

// The customer editor shows the item's texts for editing; they are written
// into the item's row without the item card's checks. The mnemonic follows
// the name.
void rewriteItemTexts(Tdm& dm, int itemId, const PriceRecordEdit& edit)
{
    TJC_WPINFO item(dm);
    if (!item.LoadById(itemId))
        RaiseError(QStringLiteral("请选择对应的物品编号"));
    // A blank typed name keeps the item's current name, and the mnemonic is computed from
    // whichever name is written. Model, size and unit are written as typed, even when blank.
    const QString name = edit.itemName.trimmed().isEmpty() ? item.WP_MC() : edit.itemName.trimmed();
    Exec(dm, QStringLiteral("update jc_wpinfo set WP_MC = ?, WP_XH = ?, WP_GG = ?, WP_JLDW = ?, wp_zjm = ? where ID = ?"),
         {name, edit.model.trimmed(), edit.size.trimmed(), edit.unit.trimmed(), TJC_WPINFO::Mnemonic(dm, name), itemId});
}

} // namespace

PriceRecordEdit ReadPriceRecord(Tdm& dm, int id)
{
    TJC_KHWPZL record(dm);
    if (!record.LoadById(id))
        RaiseError(QStringLiteral("价格记录不存在"));
    PriceRecordEdit edit;
    edit.id = id;
    edit.partyId = record.dwid();
    edit.itemId = record.wpid();
    edit.basePrice = record.zqdj();
    edit.rate = record.zkl();
    edit.taxRate = record.wpsl();
    // Only the date part of djrq reaches the editor.
    edit.date = record.djrq().date();
    edit.partNumber = record.xflh();
    edit.remark = record.bz();
    edit.notes = record.cpzy();
    // The item texts are filled only when the record has an item; otherwise they stay empty.
    if (TJC_WPINFO* item = record.Item()) {
        edit.itemNumber = item->WP_NO();
        edit.itemName = item->WP_MC();
        edit.model = item->WP_XH();
        edit.size = item->WP_GG();
        edit.unit = item->WP_JLDW();
    }
    return edit;
}

QString PriceRecordPartyName(Tdm& dm, int partyId) { return partyName(dm, partyId); }

int SavePriceRecord(Tdm& dm, PriceSide side, const PriceRecordEdit& edit)
{
    requireSideRight(side);
    TransactionGuard guard(dm);
    TJC_KHWPZL record(dm);
    // An id of 0 starts a new record; an id above 0 must still load, or nothing is written.
    if (edit.id > 0 && !record.LoadById(edit.id))
        RaiseError(QStringLiteral("价格记录不存在"));
    // The item comes from the typed texts only when no item was picked.
    const int itemId = edit.itemId > 0 ? edit.itemId : itemFromTexts(dm, edit);
    record.setdwid(edit.partyId);
    record.setwpid(itemId);
    record.setzqdj(edit.basePrice);
    record.setwpsl(edit.taxRate);
    if (side == PriceSide::Customer) {
        rewriteItemTexts(dm, itemId, edit);
        record.setzkl(edit.rate);
        // For example, a base price of 100 at rate 5 gives 105, which is then rounded by the price
        // mask.
        record.setwpdj(MarkedUpPrice(edit.basePrice, edit.rate, tdblink::of(dm).priceMask()));
        record.setkhlb(QStringLiteral("K"));
    } else {
        // For example, rate 0 becomes factor 1, so the price equals the base price; factor 0.9 on
        // a base of 100 gives 90.
        const double factor = EffectiveDiscountFactor(edit.rate);
        record.setzkl(factor);
        record.setwpdj(DiscountedPrice(edit.basePrice, factor));
        record.setkhlb(QStringLiteral("G"));
    }
    // An invalid date falls back to the server's date; either way the time is set to midnight.
    record.setdjrq(QDateTime(edit.date.isValid() ? edit.date : TWEXTOOL(dm).ServerDate(), QTime(0, 0)));
    record.setxflh(edit.partNumber.trimmed());
    record.setbz(edit.remark);
    record.setcpzy(edit.notes);
    record.setly(kManual);
    StorePriceRecord(record);
    guard.commit();
    // The id is read after StorePriceRecord, so a new record returns the id it was stored with.
    return record.id();
}

void DeletePriceRecords(Tdm& dm, PriceSide side, const QVector<int>& ids)
{
    requireSideRight(side);
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_KHWPZL record(dm);
        // Ids that no longer load are skipped without an error.
        if (record.LoadById(id))
            record.Delete();
    }
    guard.commit();
}

void ApplyFloatRateToRecords(Tdm& dm, const QVector<int>& ids, double rate)
{
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_KHWPZL record(dm);
        // Missing records are skipped. The rate is applied the same way to every record, whatever
        // its khlb.
        if (!record.LoadById(id))
            continue;
        ApplyFloatRate(record, rate);
        record.WriteRow();
    }
    guard.commit();
}

} // namespace cs
