#include "core/inventory/DocumentStore.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/DocumentTypes.h"
#include "core/entities/FieldLinks.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/inventory/LineSteps.h"
#include "core/inventory/LineSums.h"
#include "core/inventory/Posting.h"
#include "core/system/Numbering.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <optional>

namespace cs {
namespace {

void loadDocument(Tdbjl& doc, int id)
{
    if (!doc.LoadById(id))
        Tbase::RaiseError(QStringLiteral("单据不存在"));
}

// Which dbjl column each header field is. The rest of the header (name,
// daily number, posted state, totals) is kept by the header's own rules and
// posting, and only read back.
const FieldLink<Tdbjl, DocumentHeader> kHeaderFields[] = {
    CS_LOADED_FIELD(id, ID),
    CS_FIELD(type, DJLX),
    CS_FIELD(date, DJRQ),
    CS_FIELD(partyId, DWID),
    CS_FIELD(number, djbh),
    CS_FIELD(remark, bz),
    CS_FIELD(warehouseId, ckid),
    CS_FIELD(accountId, zkid),
    CS_FIELD(paidNow, sfje),
    CS_FIELD(discount, yhje),
    CS_FIELD(maker, zdr),
    CS_FIELD(inOutType, crlx),
    CS_FIELD(requisitioner, llr),
    CS_FIELD(departmentId, bmid),
    CS_FIELD(handler, jsr),
    CS_FIELD(reserved, mrpf),
    CS_FIELD(customerOrderNo, khddh),
    CS_FIELD(currency, bbfh),
    CS_FIELD(paymentNote, skqk),
    CS_LOADED_FIELD(name, djmc),
    CS_LOADED_FIELD(dailyNumber, dqsl),
    CS_LOADED_FIELD(postedOn, shrq),
    CS_LOADED_FIELD(total, jsje),
    CS_LOADED_FIELD(totalAfterDiscount, zhje),
};

DocumentHeader headerOf(const Tdbjl& doc)
{
    DocumentHeader h;
    LoadFields(doc, h, kHeaderFields);
    h.posted = doc.sh() == 1;
    return h;
}

// Which dbjlsub column each grid field is. The key and the warehouse are
// read back only: SaveDocument gives each line a new key and the header's
// warehouse where the row has none.
const FieldLink<Tdbjlsub, DocumentLine> kLineFields[] = {
    CS_LOADED_FIELD(autoid, autoid),
    CS_FIELD(itemId, sub_wpid),
    CS_FIELD(quantity, sub_wpsl),
    CS_FIELD(price, sub_wpdj),
    CS_FIELD(amount, sub_wpje),
    CS_FIELD(costPrice, sub_cbj),
    CS_FIELD(priceExTax, sub_bhsdj),
    CS_FIELD(taxRate, sub_sl),
    CS_FIELD(discountFactor, sub_zkl),
    CS_FIELD(priceBeforeDiscount, sub_zqdj),
    CS_FIELD(referencePrice, sub_ckdj),
    CS_FIELD(floatRatio, sub_dfb),
    CS_FIELD(pieces, sub_js),
    CS_LOADED_FIELD(warehouseId, sub_ckid),
    CS_FIELD(remark, sub_bz),
    CS_FIELD(batch, sub_ph),
    CS_FIELD(customerPartNo, sub_xflh),
    CS_FIELD(specText, sub_bz1),
    CS_FIELD(category, sub_cplb),
    CS_FIELD(currency, sub_bbfh),
    CS_FIELD(reserved, sub_mrpf),
    CS_FIELD(orderId, sub_ddid),
    CS_FIELD(orderLineId, sub_ddsubid),
    CS_FIELD(orderNumber, sub_ddbh),
    CS_FIELD(linkedLineId, sub_xsddsubid),
    CS_FIELD(rowNumber, sub_xh),
    CS_FIELD(position, sub_xh1),
    CS_FIELD(subPosition, sub_xh11),
    CS_FIELD(materialCost, sub_clcbj),
    CS_FIELD(unitWeight, sub_dz),
    CS_FIELD(processingFee, sub_jgf),
};

// The cost methods and stock of the rows' items, in one look-up; an item
// that does not exist is missing.
ItemFactsById itemFactsOf(Tdm& dm, const QVector<DocumentLine>& lines)
{
    ItemFactsById out;
    QVariantList ids;
    QStringList marks;
    for (const DocumentLine& l : lines)
        if (!ids.contains(l.itemId)) {
            ids << l.itemId;
            marks << QStringLiteral("?");
        }
    if (ids.isEmpty())
        return out;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q,
         QStringLiteral("select w.ID, w.wp_cbhx, k.ckid, cast(k.sl as text) from jc_wpinfo w left join kc_wpck k on k.wpid = w.ID"
                        " where w.ID in (%1)")
             .arg(marks.join(QLatin1Char(','))),
         ids);
    while (q.next()) {
        ItemFacts& facts = out[q.value(0).toInt()];
        facts.costMethod = q.value(1).toString();
        if (!q.value(2).isNull())
            facts.stock[q.value(2).toInt()] = Units(ParseUnits(q.value(3)));
    }
    return out;
}

} // namespace

int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines) { return SaveDocument(dm, header, lines, {}); }

int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines, const DocumentSaveSteps& steps)
{
    // Checked before anything is written, so a refusal leaves no trace.
    if (lines.isEmpty())
        Tbase::RaiseError(QStringLiteral("没有明细记录不能保存"));
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    if (header.id > 0) {
        loadDocument(doc, header.id);
        DeleteLines(doc);
    }
    const QString storedNumber = doc.djbh();
    StoreFields(doc, header, kHeaderFields);
    // A stored document keeps its number unless it is given a new one; a
    // new one without a number takes the next of its type, inside this
    // transaction, so a refusal gives it back.
    if (header.number.trimmed().isEmpty())
        doc.setdjbh(header.id > 0 ? storedNumber : NextDocumentNumber(dm, 3, DocumentTypeOf(header.type).numberKey));
    doc.Save();

    const int direction = DocumentTypeOf(doc.DJLX()).direction;
    const ItemFactsById items = itemFactsOf(dm, lines);
    std::vector<std::unique_ptr<Tdbjlsub>> built;
    std::vector<Tdbjlsub*> pending;
    built.reserve(size_t(lines.size()));
    pending.reserve(size_t(lines.size()));
    for (const DocumentLine& row : lines) {
        auto line = std::make_unique<Tdbjlsub>(dm);
        const auto facts = items.constFind(row.itemId);
        line->KnowItemCostMethod(row.itemId, facts == items.constEnd() ? std::nullopt : std::optional<QString>(facts->costMethod));
        line->UseHeader(&doc); // as just written
        line->setsub_id(doc.ID());
        line->setsub_dyautoid(row.autoid);
        StoreFields(*line, row, kLineFields);
        line->setsub_ckid(row.warehouseId >= 1 ? row.warehouseId : doc.ckid());
        line->setsub_djrq(doc.DJRQ());
        line->setsub_djlx(doc.DJLX());
        line->setsub_dwid(doc.DWID());
        line->setsub_fg(direction);
        line->SetGridRow(int(pending.size()) + 1);
        pending.push_back(line.get());
        built.push_back(std::move(line));
    }
    if (steps.beforeLines)
        steps.beforeLines(doc, pending, items);

    double previousSequence = 0;
    for (Tdbjlsub* line : pending) {
        // Every line has the header's date and the type's direction, and
        // nothing else writes lines meanwhile: each takes the next number.
        if (steps.beforeLine)
            steps.beforeLine(*line);
        SaveLine(*line, previousSequence);
        previousSequence = line->sub_blxh();
        if (steps.afterLine)
            steps.afterLine(*line);
    }
    if (steps.afterLines)
        steps.afterLines(doc);
    guard.commit();
    return doc.ID();
}

StoredDocument LoadDocument(Tdm& dm, int id)
{
    Tdbjl doc(dm);
    loadDocument(doc, id);
    StoredDocument stored;
    stored.header = headerOf(doc);
    auto lines = doc.LoadLines();
    // The lines were written in grid order, so their keys give it back.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a->autoid() < b->autoid(); });
    for (const auto& line : lines) {
        DocumentLine row;
        LoadFields(*line, row, kLineFields);
        stored.lines << row;
    }
    return stored;
}

void DeleteDocument(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadDocument(doc, id);
    // A posted document may be deleted without being unposted first: its
    // lines leave stock, cost and the orders through their own deletes, and
    // the ledger and journal rows go with it, or the party's balance would
    // keep a document that no longer exists. An invoiced one may not, as it
    // may not be unposted: its invoice lines would bill lines that are gone.
    RefuseInvoicedDocument(doc);
    const bool posted = doc.sh() == 1;
    DeleteLines(doc);
    if (posted)
        RemovePostedRows(doc);
    doc.Delete();
    guard.commit();
}

} // namespace cs
