#pragma once
// What the party screens read: the list at one level of the tree, the party
// search of the pick dialog, the top-level parties of the restriction picker
// and the item texts of a party's items.
#include "core/db/DataSet.h"

#include <QString>

class Tdm;
class Tkh_yhyinfo;

namespace cs {

// The parties list at a level: at the top ("00000") the parties of `kind`
// ("K" customers, "G" suppliers) that `op`'s list restriction lets through;
// below a category every party, whatever its kind. By ID.
DataSet PartiesAt(Tdm& dm, const QString& kind, const QString& parentCode, const Tkh_yhyinfo* op);
// Parties a document may take, whose contact, name or mnemonic contains
// `text` regardless of case: of `kind` or shared (dw_gkf), no category, not
// stopped; by tree code.
DataSet FindPickableParties(Tdm& dm, const QString& text, const QString& kind);
// The name of party n ("" when there is none).
QString PartyNameOf(Tdm& dm, int id);
// The number (dw_no) of party n ("" when there is none).
QString PartyNumberOf(Tdm& dm, int id);
// True when party `id` is a category ("*").
bool IsPartyCategory(Tdm& dm, int id);
// Top-level parties for granting a list restriction: ID, dw_SFXJ, dw_no,
// dw_mc, dw_lx, dw_bcbm, by tree code.
DataSet TopLevelParties(Tdm& dm);
// The item texts of the items held for a party (JC_DWWP): ID, WP_NO, WP_MC,
// WP_XH, WP_GG, WP_JLDW.
DataSet PartyItemTexts(Tdm& dm, int partyId);

} // namespace cs
