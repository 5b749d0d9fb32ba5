// Screens: Tfrm_rkdgl, Tfrm_cgthd.
#include "ui/inventory/PurchaseScreens.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"
#include "core/system/tdblink.h"
#include "ui/document/OrderLinePickDialog.h"
#include "ui/money/MoneyCommands.h"

#include <QDateEdit>
#include <QPushButton>

using cs::DraftColumn;
using namespace cs::draft_columns;

namespace {

// The receipt's grid; the return titles quantity and price its own way,
// has no order number and shows the item texts read-only.
QVector<DraftColumn> purchaseColumns(bool receipt)
{
    // The shared grid columns. The receipt-only changes below are applied by index, so reordering
    // this list moves where "库存数" is inserted.
    QVector<DraftColumn> c = {
        Typed(QStringLiteral("wp_cplb"), QStringLiteral("物料类别"), 70),
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70).readOnlyWhen(!receipt),
        Typed(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70).readOnlyWhen(!receipt),
        Typed(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60).readOnlyWhen(!receipt),
        Typed(QStringLiteral("sub_wpsl"), receipt ? QStringLiteral("入库数量") : QStringLiteral("退货数量"), 70),
        Typed(QStringLiteral("sub_zqdj"), QStringLiteral("折前单价"), 70),
        Typed(QStringLiteral("sub_zkl"), QStringLiteral("折扣率"), 60),
        Typed(QStringLiteral("sub_wpdj"), receipt ? QStringLiteral("折后单价") : QStringLiteral("退货单价"), 70),
        Typed(QStringLiteral("sub_sl"), QStringLiteral("税率(%)"), 60),
        Typed(QStringLiteral("sub_bhsdj"), QStringLiteral("不含税单价"), 80),
        Typed(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
    };
    if (receipt) {
        // Index 7 places "库存数" right after the quantity column (index 6) and before "折前单价". The
        // order number is appended after the amount.
        c.insert(7, Shown(QStringLiteral("sub_kcs"), QStringLiteral("库存数"), 70));
        c << Shown(QStringLiteral("sub_ddbh"), QStringLiteral("订单号"), 100);
    }
    // The remark is appended last on both screens.
    c << Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120);
    return c;
}

cs::DocumentScreenSetup receiptSetup()
{
    // The receipt adds the posted and no-lines messages; the return instead sets only a close
    // question.
    cs::DocumentScreenSetup s = cs::MakeSetup(cs::DocType::PurchaseReceipt, QStringLiteral("采购入库单"), QStringLiteral("采购入库单"),
                                              QStringLiteral("G"), purchaseColumns(true), QStringLiteral("过帐保存"));
    s.settingsName = QStringLiteral("frm_rkdgl");
    s.postedMessage = QStringLiteral("保存并审核过账!!!");
    s.noLinesMessage = QStringLiteral("没有明细记录不能保存");
    return s;
}

cs::DocumentScreenSetup returnSetup()
{
    cs::DocumentScreenSetup s = cs::MakeSetup(cs::DocType::PurchaseReturn, QStringLiteral("采购退货单"), QStringLiteral("采购退货单"),
                                              QStringLiteral("G"), purchaseColumns(false), QStringLiteral("保存过账"));
    s.settingsName = QStringLiteral("frm_cgthd");
    s.closeQuestion = QStringLiteral("没有保存，是否关闭?");
    return s;
}

} // namespace

// buildFrame runs in the derived constructor because overrides such as buildBottom and
// buildCommands do not dispatch while the base constructor runs.
Tfrm_rkdgl::Tfrm_rkdgl(QWidget* parent) : cs::DocumentScreen(receiptSetup(), parent) { buildFrame(); }

void Tfrm_rkdgl::buildBottom()
{
    addPaymentFields(QStringLiteral("付款账户："), QStringLiteral("付款金额："), QStringLiteral("优惠价格："));
}

void Tfrm_rkdgl::buildCommands()
{
    addButton(QStringLiteral("新增"), [this] { newDocument(); });
    addButton(QStringLiteral("订单选择"), [this] { pickOrderLines(); });
    // Settles this receipt with a document of the payment type.
    addButton(QStringLiteral("采购付款单"), [this] { cs::SettleDocument(*this, cs::code(cs::DocType::Payment)); });
    addPopup(QStringLiteral("插入行"), [this] { insertRow(); });
    addPopup(QStringLiteral("删除行"), [this] { deleteRow(); });
}

void Tfrm_rkdgl::newDocument()
{
    // The command right is checked first; when it is missing, runCommand reports it and no new
    // document is started.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("采购入库单")); }))
        return;
    cs::runCommand([this] {
        startNew();
        setViewMode(false);
    });
}

void Tfrm_rkdgl::fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool)
{
    Tdm& dm = Tdm::current();
    // Only a non-quick pick asks the fill to take everything from the item. A price is then
    // proposed from the party, the document date and the option.
    cs::FillRowFromItem(dm, row, itemId, !fromQuickPick);
    cs::ProposePurchasePrice(dm, row, party_.id, dateEdit()->date(), tdblink::of(dm).option(cs::Option::ReceiptPriceFromItem));
}

void Tfrm_rkdgl::pickOrderLines()
{
    // An empty pick changes nothing. Each picked line is appended as a purchase row in the order
    // returned.
    const cs::PickedOrderLines picked = cs::PickOrderLines(2, party_.id, this);
    if (picked.rows.isEmpty())
        return;
    for (int r : picked.rows)
        draft_.appendRow(cs::PurchaseRowFromOrderLine(picked.lines, r));
    // When the document has no party yet, it takes the DWID of the last picked line.
    if (party_.id <= 0)
        setParty(picked.lines.value(picked.rows.last(), QStringLiteral("DWID")).toInt());
    // Reloads the grid and targets the last row, which is the last row appended.
    lines()->reload(draft_.rowCount() - 1);
}

// buildFrame runs here for the same reason as in the receipt.
Tfrm_cgthd::Tfrm_cgthd(QWidget* parent) : cs::DocumentScreen(returnSetup(), parent) { buildFrame(); }

void Tfrm_cgthd::buildCommands()
{
    // The return gets only a row delete popup, with no new, order or payment commands.
    addPopup(QStringLiteral("删除行"), [this] { deleteRow(); });
}

void Tfrm_cgthd::fillItem(cs::DraftRow& row, int itemId, bool, bool)
{
    cs::FillRowFromItem(Tdm::current(), row, itemId, false);
    // The discount factor is forced to 1 after filling, whatever the item supplied.
    row.line.discountFactor = 1;
}
