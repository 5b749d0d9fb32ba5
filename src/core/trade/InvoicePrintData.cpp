/*
 * Builds what an invoice prints. The invoice comes from LoadInvoice and its party from
 * PartyInfoOf. Each line becomes a row of table 明细, while its quantity and amount are added to
 * ExactSum totals. Those totals feed the 总数量, 开票金额 and 大写金额 variables.
 */
#include "core/trade/InvoicePrintData.h"

#include "core/db/Tdm.h"
#include "core/frame/ExactSum.h"
#include "core/inventory/DocumentEntry.h"
#include "core/system/Session.h"
#include "core/text/CapitalAmount.h"
#include "core/trade/InvoiceCommands.h"
#include "core/system/tdblink.h"

namespace cs {

QString InvoiceTemplateName() { return QStringLiteral("开票单.rmf"); }

DocumentPrint InvoicePrintData(Tdm& dm, int invoiceId)
{
    // A missing invoice raises here, before any print data exists.
    const StoredInvoice inv = LoadInvoice(dm, invoiceId);
    const PartyInfo party = PartyInfoOf(dm, inv.header.partyId);
    DocumentPrint out;
    out.templateName = InvoiceTemplateName();
    PrintRows lines;
    ExactSum quantity, amount;
    for (const InvoiceLine& l : inv.lines) {
        lines << QVariantMap{
            {QStringLiteral("序号"), int(lines.size()) + 1},
            {QStringLiteral("wp_no"), l.itemNo},
            {QStringLiteral("wp_mc"), l.itemName},
            {QStringLiteral("wp_xh"), l.model},
            {QStringLiteral("wp_gg"), l.size},
            {QStringLiteral("wp_jldw"), l.unit},
            {QStringLiteral("kpsl"), l.quantity},
            {QStringLiteral("kpdj"), l.price},
            {QStringLiteral("wpsl"), l.taxRate},
            {QStringLiteral("bhsdj"), l.priceExTax},
            {QStringLiteral("kpje"), l.amount},
            {QStringLiteral("fdh"), l.sourceNumber},
            {QStringLiteral("bz"), l.remark},
        };
        // Both totals go through ExactSum rather than a running double.
        quantity.add(l.quantity);
        amount.add(l.amount);
    }
    // One total feeds both 开票金额 and 大写金额, so the two always agree. A total of -120.5 prints as "负"
    // followed by CapitalAmount(120.5).
    const double total = amount.value();
    out.data.variables = QVariantMap{
        {QStringLiteral("公司名称"), CompanyHeading(dm)},
        {QStringLiteral("单据名称"), inv.header.sales ? QStringLiteral("销售开票") : QStringLiteral("采购开票")},
        {QStringLiteral("单据编号"), inv.header.number},
        {QStringLiteral("开票日期"), inv.header.date},
        {QStringLiteral("单位编号"), party.number},
        {QStringLiteral("单位名称"), party.name},
        {QStringLiteral("联系人"), party.contact},
        {QStringLiteral("联系电话"), party.phone},
        {QStringLiteral("单据备注"), inv.header.remark},
        {QStringLiteral("总数量"), quantity.value()},
        {QStringLiteral("开票金额"), total},
        // A credit invoice reads with "负" in front instead of failing the print.
        {QStringLiteral("大写金额"), total < 0 ? QStringLiteral("负") + CapitalAmount(-total) : CapitalAmount(total)},
        {QStringLiteral("打印人"), CurrentSession().operatorName},
        {QStringLiteral("打印日期"), QDate::currentDate()},
    };
    // The template's detail band reads the rows under the name 明细.
    out.data.tables.insert(QStringLiteral("明细"), lines);
    return out;
}

} // namespace cs
