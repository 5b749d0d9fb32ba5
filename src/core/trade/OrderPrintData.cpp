/*
 * Gathers what a stored order prints. It loads the order, its party and its grid rows, builds one
 * 明细 row per order line, and sums the quantities and amounts into the header variables. The
 * template is picked from the order's djlx. The line and the draft row of each table row are
 * matched by position, so the item texts for line i come from rows[i].
 */
#include "core/trade/OrderPrintData.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/DocumentEntry.h"
#include "core/system/Session.h"
#include "core/text/CapitalAmount.h"
#include "core/trade/OrderDraft.h"
#include "core/system/tdblink.h"

#include <QDate>

namespace cs {

QString OrderTemplateName(int orderType)
{
    // Any djlx other than the sales code, including an unknown one, gets the purchase template.
    return orderType == code(OrderKind::Sales) ? QStringLiteral("销售订单.rmf") : QStringLiteral("采购订单.rmf");
}

DocumentPrint OrderPrintData(Tdm& dm, int orderId)
{
    const StoredOrder order = LoadOrder(dm, orderId);
    const OrderHeader& h = order.header;
    const PartyInfo party = PartyInfoOf(dm, h.partyId);
    // These rows are indexed with each line's position in order.lines, so there must be at least
    // one row per order line.
    const QVector<DraftRow> rows = OrderDraftRows(dm, order);

    DocumentPrint print;
    print.templateName = OrderTemplateName(h.type);
    PrintRows lines;
    double quantity = 0, amount = 0;
    for (int i = 0; i < order.lines.size(); ++i) {
        const OrderLine& l = order.lines[i];
        const DraftRow& item = rows[i];
        // The two texts are joined with a space and then trimmed, so a missing model or size
        // leaves no stray space: model "A1" with an empty size prints "A1".
        const QString modelAndSize = QStringList{item.model, item.size}.join(QLatin1Char(' ')).trimmed();
        lines << QVariantMap{
            {QStringLiteral("序号"), i + 1},
            {QStringLiteral("wp_no"), item.itemNo},
            {QStringLiteral("wp_mc"), item.itemName},
            {QStringLiteral("wp_xh"), item.model},
            {QStringLiteral("wp_gg"), item.size},
            {QStringLiteral("wp_jldw"), item.unit},
            {QStringLiteral("规格型号"), modelAndSize},
            {QStringLiteral("sub_ddsl"), l.quantity},
            {QStringLiteral("sub_wpdj"), l.price},
            {QStringLiteral("sub_ddje"), l.amount},
            {QStringLiteral("sub_fhsl"), l.delivered},
            {QStringLiteral("sub_wpsl"), l.taxRate},
            {QStringLiteral("sub_wpbhsdj"), l.priceExTax},
            {QStringLiteral("sub_ph"), l.batch},
            {QStringLiteral("sub_xflh"), l.customerPartNo},
            {QStringLiteral("sub_bz"), l.remark},
        };
        // The totals add the stored quantities and amounts without rounding. 总金额 and 大写金额 both
        // come from this sum, not from any stored header total.
        quantity += l.quantity;
        amount += l.amount;
    }
    print.data.tables.insert(QStringLiteral("明细"), lines);
    // 完成状态 prints the completion remark only when completed is exactly 1 and is empty otherwise.
    // 打印日期 is the local clock's date, not the server's.
    print.data.variables = QVariantMap{
        {QStringLiteral("公司名称"), CompanyHeading(dm)},
        {QStringLiteral("单据编号"), h.number},
        {QStringLiteral("登记日期"), h.date},
        {QStringLiteral("交货日期"), h.dueDate},
        {QStringLiteral("单位编号"), party.number},
        {QStringLiteral("单位名称"), party.name},
        {QStringLiteral("联系人"), party.contact},
        {QStringLiteral("联系电话"), party.phone},
        {QStringLiteral("传真号码"), party.fax},
        {QStringLiteral("联系地址"), party.address},
        {QStringLiteral("制单员"), h.maker},
        {QStringLiteral("审核员"), h.approver},
        {QStringLiteral("审核状态"), h.approved ? QStringLiteral("已审") : QStringLiteral("未审")},
        {QStringLiteral("完成状态"), h.completed == 1 ? h.completionRemark : QString()},
        {QStringLiteral("单据备注"), h.remark},
        {QStringLiteral("客户订单号"), h.customerOrderNo},
        {QStringLiteral("币别"), h.currency},
        {QStringLiteral("总数量"), quantity},
        {QStringLiteral("总金额"), amount},
        // Order lines are never negative; the sign is kept readable all the same.
        {QStringLiteral("大写金额"), amount < 0 ? QStringLiteral("负") + CapitalAmount(-amount) : CapitalAmount(amount)},
        {QStringLiteral("打印人"), CurrentSession().operatorName},
        {QStringLiteral("打印日期"), QDate::currentDate()},
    };
    return print;
}

} // namespace cs
