#pragma once
// What the ledger tests build on: the days of 2024 and parties saved through
// the party rules.
#include "core/parties/Parties.h"
#include "support/CompanyDb.h"

#include <QDate>

inline QDate day(int month, int d)
{
    return QDate(2024, month, d);
}

class LedgerCompanyTest : public cs::test::CompanyTest {
protected:
    int party(const QString& name, const QString& kind, const QString& parent = QStringLiteral("00000"))
    {
        cs::PartyCard card;
        card.name = name;
        card.kind = kind;
        card.parentCode = parent;
        return cs::SavePartyCard(dm(), card, {});
    }
};
