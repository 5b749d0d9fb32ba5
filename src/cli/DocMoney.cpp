// Receipts, payments and transfers on the command line (docs/cli-doc.md):
// read field by field as the stock documents are, then run through the
// commands of the money screens. Amounts are taken as given (any JSON
// number), so the screens' own rules name them ("付款金额不能为负数").
#include "cli/DocKinds.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/money/PartyBalances.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"

#include <QLocale>
#include <optional>

namespace cli {
namespace {

using cs::DocType;

// The keys of a document named only by id or number. The settlement and transfer key lists build
// on it, so a save may also give id, type and number.
const QStringList kStoredKeys{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("number")};
const QStringList kSettlementKeys = kStoredKeys
    + QStringList{QStringLiteral("date"),        QStringLiteral("party"),   QStringLiteral("remark"),         QStringLiteral("maker"),
                  QStringLiteral("receiptType"), QStringLiteral("advance"), QStringLiteral("discountAmount"), QStringLiteral("lines")};
const QStringList kSettlementLineKeys{QStringLiteral("account"), QStringLiteral("amount"), QStringLiteral("remark")};
const QStringList kTransferKeys = kStoredKeys + QStringList{QStringLiteral("date"),   QStringLiteral("from"),   QStringLiteral("to"),
                                                            QStringLiteral("amount"), QStringLiteral("remark"), QStringLiteral("maker")};

// Only receipts and payments are settlements; every other kind read here (transfer 33 and its
// ledger names 91, 92) takes the transfer path.
bool isSettlement(int kind) { return kind == cs::code(DocType::Receipt) || kind == cs::code(DocType::Payment); }

// byNumber is 0 when an id was given, and any value of 0 or less means the number was not found.
// For example, {id 0, number "X"} with a failed lookup raises "单据 X 不存在".
int storedId(const StoredRef& ref, int byNumber)
{
    if (ref.id > 0)
        return ref.id;
    if (byNumber <= 0)
        cs::RaiseError(QStringLiteral("单据 %1 不存在").arg(ref.number));
    return byNumber;
}

// "auto" is read as an empty number, just like a missing one.
QString numberOf(const JsonFields& o)
{
    const QString n = o.text("number");
    return n == QLatin1String("auto") ? QString() : n;
}

// A line or side without an account: 0, which the screens' rules name.
int accountId(Tdm& dm, const QString& name)
{
    if (name.isEmpty())
        return 0;
    return AccountId(dm, name);
}

// A receipt or payment as read: the accounts and the party still names.
struct SettlementInput {
    cs::SettlementDraft draft;
    QString party;
    QStringList accounts; // per line; "" drops the line
};

// The account names are kept in a list parallel to the draft's lines, so accounts[i] belongs to
// lines[i]. No lookup happens while reading.
SettlementInput readSettlement(const JsonFields& o, int kind)
{
    o.allowOnly(kSettlementKeys);
    SettlementInput in;
    cs::SettlementDraft& d = in.draft;
    d.id = o.idOf("id");
    d.kind = kind;
    d.number = numberOf(o);
    d.date = o.date("date");
    if (o.has("party"))
        in.party = o.code("party");
    d.remark = o.text("remark");
    d.maker = o.text("maker");
    d.receiptType = o.text("receiptType");
    d.advance = o.flag("advance");
    d.discount = o.number("discountAmount", 0);
    for (const JsonFields& l : o.objects("lines", QStringLiteral("第 %1 行"))) {
        l.allowOnly(kSettlementLineKeys);
        in.accounts << (l.has("account") ? l.code("account") : QString());
        // The account ID stays 0 until runSettlement resolves accounts[i] inside the transaction.
        d.lines << cs::SettlementLine{0, l.number("amount", 0), l.text("remark")};
    }
    return in;
}

// The party's balance after the command, so a script can check it.
QString settlementLine(Tdm& dm, int id)
{
    // The document is reloaded after the command to get its stored number and party. The balance
    // uses the shortest exact form, such as 1200.5 and not 1200.500000.
    const cs::SettlementDraft stored = cs::LoadSettlement(dm, id);
    return QStringLiteral("%1 %2 %3")
        .arg(id)
        .arg(stored.number, QString::number(cs::PartyBalance(dm, stored.partyId), 'f', QLocale::FloatingPointShortest));
}

QString runSettlement(Tdm& dm, const QString& action, const SettlementInput& in)
{
    cs::SettlementDraft d = in.draft;
    // Without a party code, partyId keeps the value it was read with, and the settlement rules
    // then judge it.
    if (!in.party.isEmpty())
        d.partyId = DocumentPartyId(dm, in.party);
    for (int i = 0; i < d.lines.size(); ++i)
        d.lines[i].accountId = accountId(dm, in.accounts[i]);
    // Only "post" posts; a save keeps the document unposted. An unknown code has already raised by
    // this point, before anything is written.
    return settlementLine(dm, cs::SaveSettlement(dm, d, action == QLatin1String("post")));
}

QString unpostOrDeleteSettlement(Tdm& dm, const QString& action, const StoredRef& ref)
{
    // Passing 0 when an id is given skips the lookup by number.
    const int id = storedId(ref, ref.id > 0 ? 0 : cs::SettlementIdByNumber(dm, ref.number));
    if (action == QLatin1String("delete")) {
        // The number is read before the delete, because the deleted document can no longer be
        // loaded.
        const QString number = cs::LoadSettlement(dm, id).number;
        cs::DeleteSettlement(dm, id);
        return IdAndNumber(id, number);
    }
    // An unpost prints the party's balance afterwards, the same line a save prints.
    cs::UnpostSettlement(dm, id);
    return settlementLine(dm, id);
}

struct TransferInput {
    cs::TransferDraft draft;
    QString from, to;
};

TransferInput readTransfer(const JsonFields& o)
{
    o.allowOnly(kTransferKeys);
    TransferInput in;
    cs::TransferDraft& d = in.draft;
    d.id = o.idOf("id");
    d.number = numberOf(o);
    d.date = o.date("date");
    d.maker = o.text("maker");
    d.remark = o.text("remark");
    d.amount = o.number("amount", 0);
    if (o.has("from"))
        in.from = o.code("from");
    if (o.has("to"))
        in.to = o.code("to");
    return in;
}

QString runTransfer(Tdm& dm, const QString& action, const TransferInput& in)
{
    cs::TransferDraft d = in.draft;
    // A missing from or to gives account 0, which the transfer rules then refuse.
    d.fromAccount = accountId(dm, in.from);
    d.toAccount = accountId(dm, in.to);
    const int id = cs::SaveTransfer(dm, d, action == QLatin1String("post"));
    return IdAndNumber(id, cs::LoadTransfer(dm, id).number);
}

QString unpostOrDeleteTransfer(Tdm& dm, const QString& action, const StoredRef& ref)
{
    const int id = storedId(ref, ref.id > 0 ? 0 : cs::TransferIdByNumber(dm, ref.number));
    if (action == QLatin1String("delete")) {
        // The number is read first, because the deleted transfer cannot be loaded afterwards.
        const QString number = cs::LoadTransfer(dm, id).number;
        cs::DeleteTransfer(dm, id);
        return IdAndNumber(id, number);
    }
    cs::UnpostTransfer(dm, id);
    return IdAndNumber(id, cs::LoadTransfer(dm, id).number);
}

// ReadMoneyDraft fills only one of the two inputs, chosen by settlement; when stored is set,
// neither is used.
class MoneyDraft : public DocDraft {
public:
    QString action;
    bool settlement = true;
    std::optional<StoredRef> stored; // unpost or delete
    SettlementInput settlementInput;
    TransferInput transferInput;

    QString run(Tdm& dm) const override
    {
        if (stored)
            return settlement ? unpostOrDeleteSettlement(dm, action, *stored) : unpostOrDeleteTransfer(dm, action, *stored);
        return settlement ? runSettlement(dm, action, settlementInput) : runTransfer(dm, action, transferInput);
    }
};

} // namespace

DocDraftPtr ReadMoneyDraft(const JsonFields& o, const QString& action, const QJsonValue& type)
{
    auto draft = std::make_unique<MoneyDraft>();
    draft->action = action;
    draft->settlement = isSettlement(type.toInt());
    // Unpost and delete accept only id, type and number. Every other action reads the full
    // settlement or transfer fields, whose key lists refuse anything extra.
    if (action == QLatin1String("unpost") || action == QLatin1String("delete"))
        draft->stored = ReadStoredRef(o, kStoredKeys, QStringLiteral("单据"));
    else if (draft->settlement)
        draft->settlementInput = readSettlement(o, type.toInt());
    else
        draft->transferInput = readTransfer(o);
    return draft;
}

} // namespace cli
