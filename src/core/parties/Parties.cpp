/*
 * Reads and writes party records (TJC_DWINFO) and the item lines held for a party (TJC_DWWP). Each
 * writing command wraps its work in a TransactionGuard and commits at the end. Saving a card
 * deletes the stored lines and sets the card fields before saving the party. When coupling is on,
 * it then either adds a region value and a same-named item for a new party or carries a rename to
 * them. The given lines are inserted last. Moves and the mnemonic rebuild handle the parties one
 * at a time inside a single transaction.
 */
#include "core/parties/Parties.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_DWWP.h"
#include "core/frame/TWEXTOOL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/ValueLists.h"
#include "core/system/tdblink.h"

namespace cs {
namespace {

const QString kRegion = QStringLiteral("区域");

// A false LoadById becomes a raised error, which ends the command; the caller's guard then rolls
// back whatever was written before.
void loadParty(TJC_DWINFO& party, int id)
{
    if (!party.LoadById(id))
        Tbase::RaiseError(QStringLiteral("单位资料不存在"));
}

// Option 22 ("关闭单位联动") off: parties, regions and items are kept in step.
// The option is the copy loaded when the program starts: a changed option
// applies after a restart (or tdblink::LoadParameters).
bool coupled(Tdm& dm) { return !tdblink::of(dm).option(Option::PartyCouplingOff); }

// A new party brings a region entry and a bought-in item named after it.
void createRegionAndItem(Tdm& dm, const QString& name)
{
    AddValueIfMissing(dm, kRegion, name);
    // An item that already has the party's name is left alone: the region value is still added,
    // but no second item is made.
    if (Scalar(dm, QStringLiteral("select count(*) from jc_wpinfo where wp_mc = ?"), {name}).toInt() > 0)
        return;
    TJC_WPINFO item(dm);
    // The key the insert takes is also the item's number.
    item.setWP_NO(Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_wpinfo")).toString());
    item.setWP_MC(name);
    item.setwp_sx(QStringLiteral("外购件"));
    item.setWP_SJBM(QStringLiteral("00000"));
    item.setwp_qy(name);
    item.Save();
}

// A renamed party carries its new name into the region list and its items.
void carryRename(TJC_DWINFO& party)
{
    // The old name is the one the entity was loaded with. An unchanged name returns before any
    // update, so saving other fields touches neither the region list nor items.
    const QString from = party.loadeddw_mc(), to = party.dw_mc();
    if (from == to)
        return;
    Tdm& dm = party.dm();
    Exec(dm, QStringLiteral("update JC_QTLX set SVALUE = ? where SVALUE = ? and ZDLX = ?"), {to, from, kRegion});
    // The item named after the party keeps its mnemonic in step with its name.
    Exec(dm, QStringLiteral("update jc_wpinfo set wp_mc = ?, wp_zjm = ? where wp_mc = ?"),
         {to, TJC_WPINFO::Mnemonic(party.dm(), to), from});
    // This covers the item made for a new party, whose wp_qy was set to the party's name, together
    // with any other item whose wp_qy holds the old name.
    Exec(dm, QStringLiteral("update jc_wpinfo set wp_qy = ? where wp_qy = ?"), {to, from});
}

} // namespace

PartyCard ReadPartyCard(Tdm& dm, int id)
{
    TJC_DWINFO p(dm);
    loadParty(p, id);
    PartyCard c;
    c.id = p.ID();
    c.parentCode = p.dw_sjbm();
    // Kind and qjfs are trimmed so trailing spaces stored in the column do not reach the card; the
    // other texts are passed as stored.
    c.kind = p.dw_lx().trimmed();
    c.number = p.dw_no();
    c.name = p.dw_mc();
    c.contact = p.dw_lxr();
    c.phone = p.dw_lxdh();
    c.address = p.dw_khdz();
    c.fax = p.dw_czhm();
    c.mobile = p.dw_sjhm();
    c.currency = p.dw_bbfh();
    c.printFormat = p.dw_dygs();
    c.qjfs = p.dw_qjfs().trimmed();
    c.stopped = p.dw_tyf();
    c.taxIncluded = p.dw_hsf();
    c.inBothLists = p.dw_gkf();
    return c;
}

QVector<PartyItemLine> ReadPartyItemLines(Tdm& dm, int id)
{
    QVector<PartyItemLine> lines;
    // All keys are collected before any entity load, so the loads never run while this query is
    // still being read.
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select id from JC_DWWP where dwid = ? order by id"), {id});
    QVector<int> keys;
    while (q.next())
        keys << q.value(0).toInt();
    for (int key : keys) {
        TJC_DWWP row(dm);
        // A key whose row cannot be loaded is skipped, not reported.
        if (row.LoadById(key))
            lines.push_back({row.wpid(), row.wpdj(), row.zjdj(), row.djrq()});
    }
    return lines;
}

int SavePartyCard(Tdm& dm, const PartyCard& card, const QVector<PartyItemLine>& lines)
{
    TransactionGuard guard(dm);
    TJC_DWINFO party(dm);
    if (card.id > 0) {
        loadParty(party, card.id);
        // The old lines go first. The lines passed in are inserted after the party is saved, so an
        // empty list leaves a stored party with no lines at all.
        Exec(dm, QStringLiteral("delete from JC_DWWP where dwid = ?"), {card.id});
    } else {
        // Only a new party takes parentCode; a stored party keeps its dw_sjbm.
        party.setdw_sjbm(card.parentCode);
    }
    party.setdw_no(card.number);
    party.setdw_mc(card.name);
    party.setdw_lx(card.kind);
    party.setdw_lxr(card.contact);
    party.setdw_lxdh(card.phone);
    party.setdw_khdz(card.address);
    party.setdw_czhm(card.fax);
    party.setdw_sjhm(card.mobile);
    party.setdw_bbfh(card.currency);
    party.setdw_dygs(card.printFormat);
    party.setdw_qjfs(card.qjfs);
    party.setdw_tyf(card.stopped);
    party.setdw_hsf(card.taxIncluded);
    party.setdw_gkf(card.inBothLists);
    // Read before Save, because it decides between creating a region and item and carrying a
    // rename.
    const bool created = party.mode() == 1;
    party.Save();
    if (coupled(dm)) {
        if (created)
            createRegionAndItem(dm, party.dw_mc());
        else
            carryRename(party);
    }

    // The server date at midnight, read once, stamps every line that has no valid registration
    // time.
    const QDateTime today(party.tool().ServerDate(), QTime(0, 0));
    for (const PartyItemLine& line : lines) {
        TJC_DWWP row(dm);
        // party.ID() is read after Save, so a new party's lines carry the key the insert gave it.
        row.setdwid(party.ID());
        row.setwpid(line.itemId);
        row.setwpdj(line.price);
        row.setzjdj(line.lastPrice);
        row.setdjrq(line.registered.isValid() ? line.registered : today);
        row.Save();
    }
    guard.commit();
    return party.ID();
}

void DeleteParty(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TJC_DWINFO party(dm);
    loadParty(party, id);
    party.Delete();
    guard.commit();
}

void MoveParties(Tdm& dm, const QVector<int>& ids, const QString& parentCode)
{
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_DWINFO party(dm);
        // A category moves no party; nor does a party go below itself.
        if (!party.LoadById(id) || party.isCategory() || parentCode.startsWith(party.dw_bcbm()))
            continue;
        // Reached only when the target code does not begin with the party's own code: a party
        // coded 00012 skips a target of 0001205 but moves to 00013. A party that fails to load is
        // skipped silently.
        party.setdw_sjbm(parentCode);
        party.Save();
    }
    guard.commit();
}

void RegeneratePartyMnemonics(Tdm& dm)
{
    TransactionGuard guard(dm);
    QVector<QPair<int, QString>> parties;
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        Exec(q, QStringLiteral("select ID, dw_mc from jc_dwinfo order by ID"));
        while (q.next())
            parties.push_back({q.value(0).toInt(), q.value(1).toString()});
    }
    QSqlQuery update(dm.adoc);
    for (const auto& [id, name] : parties)
        Exec(update, QStringLiteral("update jc_dwinfo set dw_zjm = ? where ID = ?"), {TWEXTOOL(dm).PinyinInitials(name), id});
    guard.commit();
}

} // namespace cs
