#include "core/inventory/DocumentStore.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/inventory/DocumentTypes.h"
#include "core/inventory/LineSums.h"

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

void applyHeader(Tdbjl& doc, const DocumentHeader& h)
{
    doc.setDJLX(h.type);
    doc.setDJRQ(h.date);
    doc.setDWID(h.partyId);
    doc.setdjbh(h.number);
    doc.setbz(h.remark);
    doc.setckid(h.warehouseId);
    doc.setzkid(h.accountId);
    doc.setsfje(h.paidNow);
    doc.setyhje(h.discount);
    doc.setzdr(h.maker);
    doc.setcrlx(h.inOutType);
    doc.setllr(h.requisitioner);
    doc.setbmid(h.departmentId);
    doc.setjsr(h.handler);
    doc.setmrpf(h.reserved);
    doc.setkhddh(h.customerOrderNo);
    doc.setbbfh(h.currency);
    doc.setskqk(h.paymentNote);
}

DocumentHeader headerOf(const Tdbjl& doc)
{
    DocumentHeader h;
    h.id = doc.ID();
    h.type = doc.DJLX();
    h.date = doc.DJRQ();
    h.partyId = doc.DWID();
    h.number = doc.djbh();
    h.remark = doc.bz();
    h.warehouseId = doc.ckid();
    h.accountId = doc.zkid();
    h.paidNow = doc.sfje();
    h.discount = doc.yhje();
    h.maker = doc.zdr();
    h.inOutType = doc.crlx();
    h.requisitioner = doc.llr();
    h.departmentId = doc.bmid();
    h.handler = doc.jsr();
    h.reserved = doc.mrpf();
    h.customerOrderNo = doc.khddh();
    h.currency = doc.bbfh();
    h.paymentNote = doc.skqk();
    h.name = doc.djmc();
    h.dailyNumber = doc.dqsl();
    h.posted = doc.sh() == 1;
    h.postedOn = doc.shrq();
    h.total = doc.jsje();
    h.totalAfterDiscount = doc.zhje();
    return h;
}

void applyLine(Tdbjlsub& l, const DocumentLine& r)
{
    l.setsub_wpid(r.itemId);
    l.setsub_wpsl(r.quantity);
    l.setsub_wpdj(r.price);
    l.setsub_wpje(r.amount);
    l.setsub_cbj(r.costPrice);
    l.setsub_bhsdj(r.priceExTax);
    l.setsub_sl(r.taxRate);
    l.setsub_zkl(r.discountFactor);
    l.setsub_zqdj(r.priceBeforeDiscount);
    l.setsub_ckdj(r.referencePrice);
    l.setsub_dfb(r.floatRatio);
    l.setsub_js(r.pieces);
    l.setsub_bz(r.remark);
    l.setsub_ph(r.batch);
    l.setsub_xflh(r.customerPartNo);
    l.setsub_bz1(r.specText);
    l.setsub_cplb(r.category);
    l.setsub_bbfh(r.currency);
    l.setsub_mrpf(r.reserved);
    l.setsub_ddid(r.orderId);
    l.setsub_ddsubid(r.orderLineId);
    l.setsub_ddbh(r.orderNumber);
    l.setsub_xsddsubid(r.linkedLineId);
    l.setsub_xh(r.rowNumber);
    l.setsub_xh1(r.position);
    l.setsub_xh11(r.subPosition);
    l.setsub_clcbj(r.materialCost);
    l.setsub_dz(r.unitWeight);
    l.setsub_jgf(r.processingFee);
}

DocumentLine lineOf(const Tdbjlsub& l)
{
    DocumentLine r;
    r.autoid = l.autoid();
    r.itemId = l.sub_wpid();
    r.quantity = l.sub_wpsl();
    r.price = l.sub_wpdj();
    r.amount = l.sub_wpje();
    r.costPrice = l.sub_cbj();
    r.priceExTax = l.sub_bhsdj();
    r.taxRate = l.sub_sl();
    r.discountFactor = l.sub_zkl();
    r.priceBeforeDiscount = l.sub_zqdj();
    r.referencePrice = l.sub_ckdj();
    r.floatRatio = l.sub_dfb();
    r.pieces = l.sub_js();
    r.warehouseId = l.sub_ckid();
    r.remark = l.sub_bz();
    r.batch = l.sub_ph();
    r.customerPartNo = l.sub_xflh();
    r.specText = l.sub_bz1();
    r.category = l.sub_cplb();
    r.currency = l.sub_bbfh();
    r.reserved = l.sub_mrpf();
    r.orderId = l.sub_ddid();
    r.orderLineId = l.sub_ddsubid();
    r.orderNumber = l.sub_ddbh();
    r.linkedLineId = l.sub_xsddsubid();
    r.rowNumber = l.sub_xh();
    r.position = l.sub_xh1();
    r.subPosition = l.sub_xh11();
    r.materialCost = l.sub_clcbj();
    r.unitWeight = l.sub_dz();
    r.processingFee = l.sub_jgf();
    return r;
}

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
    Exec(q, QStringLiteral("select w.ID, w.wp_cbhx, k.ckid, cast(k.sl as text) from jc_wpinfo w left join kc_wpck k on k.wpid = w.ID"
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

int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines)
{
    return SaveDocument(dm, header, lines, {});
}

int SaveDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines, const DocumentSaveSteps& steps)
{
    // Checked before anything is written, so a refusal leaves no trace.
    if (lines.isEmpty())
        Tbase::RaiseError(QStringLiteral("没有明细记录不能保存"));
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    if (header.id > 0) {
        loadDocument(doc, header.id);
        doc.DeleteLines();
    }
    applyHeader(doc, header);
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
        applyLine(*line, row);
        line->setsub_ckid(row.warehouseId >= 1 ? row.warehouseId : doc.ckid());
        line->setsub_djrq(doc.DJRQ());
        line->setsub_djlx(doc.DJLX());
        line->setsub_dwid(doc.DWID());
        line->setsub_fg(direction);
        pending.push_back(line.get());
        built.push_back(std::move(line));
    }
    if (steps.beforeLines)
        steps.beforeLines(doc, pending, items);

    double previousSequence = 0;
    for (Tdbjlsub* line : pending) {
        // Every line has the header's date and the type's direction, and
        // nothing else writes lines meanwhile: each takes the next number.
        line->FollowSequence(previousSequence);
        if (steps.beforeLine)
            steps.beforeLine(*line);
        line->Save();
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
    for (const auto& line : lines)
        stored.lines << lineOf(*line);
    return stored;
}

void DeleteDocument(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tdbjl doc(dm);
    loadDocument(doc, id);
    doc.Delete();
    guard.commit();
}

} // namespace cs
