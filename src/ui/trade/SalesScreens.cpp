// Screens: Tfrm_xsdgl, Tfrm_xsthdgl (over SalesDocumentScreen).
#include "ui/trade/SalesScreens.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/base/CellText.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "ui/document/OrderLinePickDialog.h"
#include "ui/money/MoneyCommands.h"
#include "ui/trade/ReturnSourceDialog.h"
#include "ui/widgets/OperatorPick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using cs::DraftColumn;
using namespace cs::draft_columns;

namespace {

// Twenty-one delivery line columns in grid order; the ones marked hidden() are set up but not
// shown. partyChanged later retitles sub_zqdj according to the party's tax flag.
QVector<DraftColumn> deliveryColumns()
{
    return {
        Typed(QStringLiteral("wp_cplb"), QStringLiteral("物料类别"), 70).hidden(),
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),
        Typed(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70).hidden(),
        Typed(QStringLiteral("sub_bz1"), QStringLiteral("规格型号"), 90),
        Typed(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        // A line made from an order may leave from another warehouse than the header's.
        Shown(QStringLiteral("ck_mc"), QStringLiteral("仓库"), 70),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),
        Shown(QStringLiteral("sub_kcs"), QStringLiteral("库存数"), 70),
        Typed(QStringLiteral("sub_zqdj"), QStringLiteral("单价"), 70),
        Typed(QStringLiteral("sub_zkl"), QStringLiteral("浮动"), 60),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("含税单价"), 70).hidden(),
        Typed(QStringLiteral("sub_sl"), QStringLiteral("税率(%)"), 60),
        Typed(QStringLiteral("sub_bhsdj"), QStringLiteral("不含税单价"), 80),
        Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("sub_cbj"), QStringLiteral("成本价"), 70).hidden(),
        Shown(QStringLiteral("sub_js"), QStringLiteral("件数"), 50).hidden(),
        Shown(QStringLiteral("sub_ckdj"), QStringLiteral("参考单价"), 70).hidden(),
        Shown(QStringLiteral("sub_ddbh"), QStringLiteral("订单编号"), 100),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

// Sixteen return line columns. Of the item fields only wp_no is Typed, and sub_ddbh carries the
// caption 销售单号 instead of 订单编号.
QVector<DraftColumn> returnColumns()
{
    return {
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Shown(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Shown(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),
        Shown(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Typed(QStringLiteral("sub_dfb"), QStringLiteral("浮动比例"), 60).hidden(),
        Shown(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),
        Typed(QStringLiteral("sub_zqdj"), QStringLiteral("单价"), 70),
        Typed(QStringLiteral("sub_zkl"), QStringLiteral("浮动率"), 60),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("含税单价"), 70).hidden(),
        Typed(QStringLiteral("sub_sl"), QStringLiteral("税率(%)"), 60).hidden(),
        Typed(QStringLiteral("sub_bhsdj"), QStringLiteral("不含税单价"), 80),
        Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("sub_cbj"), QStringLiteral("成本价"), 70).hidden(),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
        Shown(QStringLiteral("sub_ddbh"), QStringLiteral("销售单号"), 100),
    };
}

// What both sales screens share: the customer, and deleting lines is unavailable in view mode.
cs::DocumentScreenSetup salesSetup(cs::DocType type, const QString& title, const QString& rightName, QVector<DraftColumn> columns)
{
    cs::DocumentScreenSetup s = cs::MakeSetup(type, title, rightName, QStringLiteral("K"), std::move(columns), QStringLiteral("保存过账"));
    s.deleteRowCaption = QStringLiteral("删除行(&D)");
    // The caption is stored in viewDisabled, so the delete button must be added under exactly this
    // string; both buildCommands use setup_.deleteRowCaption for that.
    s.viewDisabled << s.deleteRowCaption;
    return s;
}

cs::DocumentScreenSetup deliverySetup()
{
    // The delivery keeps the screen open after saving; afterSave then shows the message and, when
    // 是否新增 is ticked, starts a new document.
    cs::DocumentScreenSetup s
        = salesSetup(cs::DocType::SalesDelivery, QStringLiteral("销售单"), QStringLiteral("销售单录入"), deliveryColumns());
    s.heading = QStringLiteral("销 售 单");
    s.settingsName = QStringLiteral("frm_xsdgl");
    s.noLinesMessage = QStringLiteral("没有明细记录不能保存?");
    s.closeAfterSave = false;
    s.waitText = QStringLiteral("正在处理，稍候!!!");
    return s;
}

cs::DocumentScreenSetup salesReturnSetup()
{
    cs::DocumentScreenSetup s
        = salesSetup(cs::DocType::SalesReturn, QStringLiteral("销售退货单"), QStringLiteral("销售退货单"), returnColumns());
    s.postedMessage = QStringLiteral("保存过账成功!!");
    s.noLinesMessage = QStringLiteral("没有明细记录不能保存");
    s.closeQuestion = QStringLiteral("没有保存，是否关闭?");
    s.savesDiscount = false;
    return s;
}

} // namespace

// --- both sales screens ---------------------------------------------------

void SalesDocumentScreen::buildHeader()
{
    currency_ = new QComboBox(this);
    const cs::DataSet currencies = cs::Currencies(Tdm::current());
    // The blank first entry lets a document carry no currency. The other entries are the BBFH
    // field of each Currencies row.
    currency_->addItem(QString());
    for (int r = 0; r < currencies.recordCount(); ++r)
        currency_->addItem(currencies.value(r, QStringLiteral("BBFH")).toString());
    addField(QStringLiteral("币别："), currency_);

    handler_ = new QLineEdit(this);
    auto* pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    pick->setFocusPolicy(Qt::NoFocus);
    connect(pick, &QToolButton::clicked, this, &SalesDocumentScreen::pickHandler);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(handler_);
    row->addWidget(pick);
    addField(QStringLiteral("经手人："), box);

    // The caption label sits in the grid toolbar; partyChanged sets its text.
    priceLabel_ = new QLabel(gridTools());
    gridTools()->layout()->addWidget(priceLabel_);
}

void SalesDocumentScreen::pickHandler()
{
    const QString name = PickOperatorName(QStringLiteral("经手人"), this);
    // A cancelled or empty pick changes neither the handler text nor the modified flag.
    if (!name.isEmpty()) {
        handler_->setText(name);
        draft_.markModified();
    }
}

void SalesDocumentScreen::showHeaderFields()
{
    // A stored currency missing from the list is appended first, so setCurrentText can select it.
    // An empty currency selects the blank first entry.
    const int at = currency_->findText(draft_.header.currency);
    if (at < 0 && !draft_.header.currency.isEmpty())
        currency_->addItem(draft_.header.currency);
    currency_->setCurrentText(draft_.header.currency);
    handler_->setText(draft_.header.handler);
}

void SalesDocumentScreen::takeHeaderFields()
{
    // Reads back what showHeaderFields set. The handler is trimmed; the currency is taken exactly
    // as shown.
    draft_.header.currency = currency_->currentText();
    draft_.header.handler = handler_->text().trimmed();
}

void SalesDocumentScreen::partyChanged()
{
    // The party's tax flag tells whether the prices typed include tax.
    const QString caption = party_.id <= 0 ? QString() : party_.taxIncluded ? QStringLiteral("含税价") : QStringLiteral("不含税价");
    // Example: with no party (id ≤ 0) the label is empty and the price column goes back to 单价; a
    // party with taxIncluded shows 含税价 in both places.
    priceLabel_->setText(caption);
    lines()->setTitle(QStringLiteral("sub_zqdj"), caption.isEmpty() ? QStringLiteral("单价") : caption);
}

// --- sales delivery ---------------------------------------------------------

Tfrm_xsdgl::Tfrm_xsdgl(QWidget* parent) : SalesDocumentScreen(deliverySetup(), parent)
{
    // buildFrame is called here rather than in the base constructor, because virtual calls made
    // during a base constructor would not reach these overrides.
    buildFrame();
    // A tdblink setting can hide the tax caption label.
    priceLabel_->setHidden(tdblink::of(Tdm::current()).hideTaxLabel());
}

void Tfrm_xsdgl::buildHeader()
{
    // The base runs first, so currency_, handler_ and priceLabel_ exist before the delivery's own
    // fields are added.
    SalesDocumentScreen::buildHeader();
    maker_ = new QLabel(this);
    addField(QStringLiteral("制单员："), maker_);
    customerOrder_ = new QLineEdit(this);
    addField(QStringLiteral("客户订单号："), customerOrder_);
    paymentNote_ = new QComboBox(this);
    // Editable, so text other than the two offered entries can be typed; takeHeaderFields saves it
    // trimmed.
    paymentNote_->setEditable(true);
    paymentNote_->addItems({QStringLiteral("款未付"), QStringLiteral("现金")});
    addField(QStringLiteral("收款情况："), paymentNote_);
    dailyNumber_ = new QLabel(this);
    addField(QStringLiteral("当日张数："), dailyNumber_);
    contact_ = new QLabel(this);
    // contact_ is written only by partyChanged.
    contact_->setObjectName(QStringLiteral("partyContact"));
    addField(QStringLiteral("送货地址："), contact_, 3);
}

void Tfrm_xsdgl::buildBottom()
{
    // Without the DeliveryDiscountPanel option the four labels stay nullptr; showHeaderFields
    // checks total_ to tell.
    if (!tdblink::of(Tdm::current()).option(cs::Option::DeliveryDiscountPanel))
        return;
    // Set by posting; shown as it left them.
    salesRate_ = new QLabel(this);
    total_ = new QLabel(this);
    prepaidRate_ = new QLabel(this);
    afterDiscount_ = new QLabel(this);
    addBottomField(QStringLiteral("销售折扣率："), salesRate_);
    addBottomField(QStringLiteral("合计金额："), total_);
    addBottomField(QStringLiteral("预存折扣率："), prepaidRate_);
    addBottomField(QStringLiteral("折后金额："), afterDiscount_);
}

void Tfrm_xsdgl::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] { deleteRow(); });
    // A delivery moves on to the inserted row.
    addButton(QStringLiteral("插入行"), [this] { lines()->reload(insertRow()); });
    addButton(QStringLiteral("选单"), [this] { pickOrderLines(); });
    addButton(QStringLiteral("收款单"), [this] { cs::SettleDocument(*this, cs::code(cs::DocType::Receipt)); });
    // afterSave starts a new document after each save while this box is ticked.
    newAfterSave_ = new QCheckBox(QStringLiteral("是否新增"), this);
    newAfterSave_->setFocusPolicy(Qt::NoFocus);
    connect(newAfterSave_, &QCheckBox::toggled, this, [this](bool on) {
        // Ticked on a document shown for viewing: a new document to enter.
        if (on && viewMode()) {
            startNew();
            // View mode is left after startNew, so the blank document can be edited.
            setViewMode(false);
        }
    });
    bottomLayout()->addWidget(newAfterSave_);
}

void Tfrm_xsdgl::showHeaderFields()
{
    SalesDocumentScreen::showHeaderFields();
    const cs::DocumentHeader& h = draft_.header;
    maker_->setText(h.maker);
    customerOrder_->setText(h.customerOrderNo);
    paymentNote_->setCurrentText(h.paymentNote);
    // A daily number of 0 or less shows as blank instead of 0.
    dailyNumber_->setText(h.dailyNumber > 0 ? QString::number(h.dailyNumber) : QString());
    // total_ is non-null only when buildBottom created the panel; the totals are then fetched by
    // header id each time the header is shown.
    if (total_) {
        const cs::DeliveryTotals t = cs::DeliveryTotalsOf(Tdm::current(), h.id);
        salesRate_->setText(cs::CellText(t.salesRate, QStringLiteral("0.00")));
        total_->setText(cs::CellText(t.total, masks_.amount));
        prepaidRate_->setText(cs::CellText(t.prepaidRate, QStringLiteral("0.00")));
        afterDiscount_->setText(cs::CellText(t.afterDiscount, masks_.amount));
    }
}

void Tfrm_xsdgl::takeHeaderFields()
{
    SalesDocumentScreen::takeHeaderFields();
    cs::DocumentHeader& h = draft_.header;
    h.customerOrderNo = customerOrder_->text().trimmed();
    h.paymentNote = paymentNote_->currentText().trimmed();
    // Only an empty maker is filled from the label, so a maker already on the document is never
    // replaced here.
    if (h.maker.isEmpty())
        h.maker = maker_->text();
}

void Tfrm_xsdgl::partyChanged()
{
    SalesDocumentScreen::partyChanged();
    // Shown from the party, never saved with the document.
    QStringList parts = {party_.address};
    if (!party_.contact.isEmpty())
        parts << QStringLiteral("联系人：") + party_.contact;
    if (!party_.mobile.isEmpty())
        parts << QStringLiteral("手机号码：") + party_.mobile;
    if (!party_.phone.isEmpty())
        parts << QStringLiteral("联系电话：") + party_.phone;
    if (!party_.fax.isEmpty())
        parts << QStringLiteral("传真号码：") + party_.fax;
    // Example: an address with only a mobile number gives the address, two spaces, then 手机号码： and
    // the number. With no address, trimming removes the leading separator.
    contact_->setText(parts.join(QStringLiteral("  ")).trimmed());
}

void Tfrm_xsdgl::fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick)
{
    Tdm& dm = Tdm::current();
    cs::FillRowFromItem(dm, row, itemId, true);
    // The item-price flag is true only when the item came from the quick pick by double-click and
    // DeliveryPriceFromItem is set. The price is proposed for the date in dateEdit.
    cs::ProposeSalesPrice(dm, row, party_.id, dateEdit()->date(), masks_,
                          fromQuickPick && byDoubleClick && tdblink::of(dm).option(cs::Option::DeliveryPriceFromItem));
}

void Tfrm_xsdgl::pickOrderLines()
{
    // Stops with a prompt when no party is set, since the picker is queried by party id.
    if (party_.id <= 0) {
        cs::messages().info(QStringLiteral("请选择好单位"), QStringLiteral("提示"));
        return;
    }
    const cs::PickedOrderLines picked = cs::PickOrderLines(1, party_.id, this);
    // Each picked row index into picked.lines becomes one appended draft row, built with the party
    // and the document date.
    for (int r : picked.rows)
        draft_.appendRow(cs::DeliveryRowFromOrderLine(Tdm::current(), picked.lines, r, party_.id, dateEdit()->date()));
    // With nothing picked, the header and the grid are left as they were.
    if (picked.rows.isEmpty())
        return;
    // The header takes the customer's order number and currency of the order.
    const int last = picked.rows.last();
    customerOrder_->setText(picked.lines.value(last, QStringLiteral("khddh")).toString());
    const QString currency = picked.lines.value(last, QStringLiteral("bbfh")).toString();
    // An empty currency leaves the current choice alone; an unknown one is appended so
    // setCurrentText can select it.
    if (!currency.isEmpty()) {
        if (currency_->findText(currency) < 0)
            currency_->addItem(currency);
        currency_->setCurrentText(currency);
    }
    // Makes the last draft row current, which is the last line appended.
    lines()->reload(draft_.rowCount() - 1);
}

void Tfrm_xsdgl::afterSave(bool post)
{
    // Chooses the posted or the saved message by the post flag before a new document may replace
    // the screen.
    cs::messages().info(post ? setup_.postedMessage : setup_.savedMessage, QStringLiteral("提示"));
    if (newAfterSave_->isChecked())
        startNew();
}

// --- sales return -------------------------------------------------------------

Tfrm_xsthdgl::Tfrm_xsthdgl(QWidget* parent) : SalesDocumentScreen(salesReturnSetup(), parent)
{
    // The party's "..." opens the party list searching the typed text, as Enter does.
    setPartyButtonAction([this] { partyEntered(); });
    buildFrame();
}

void Tfrm_xsthdgl::buildBottom()
{
    // The discount is shown for the clerk's sums; a return does not store it.
    addPaymentFields(QStringLiteral("收款账户："), QStringLiteral("收款金额："), QStringLiteral("优惠金额："));
}

void Tfrm_xsthdgl::buildCommands()
{
    // Uses setup_.deleteRowCaption, so the button matches the viewDisabled entry added in
    // salesSetup.
    addButton(setup_.deleteRowCaption, [this] { deleteRow(); });
    addButton(QStringLiteral("销售单"), [this] { pickDeliveryLines(); });
    // The company owes the customer what a return leaves open: a payment settles it.
    addButton(QStringLiteral("采购付款单"), [this] { cs::SettleDocument(*this, cs::code(cs::DocType::Payment)); });
}

void Tfrm_xsthdgl::takeHeaderFields()
{
    SalesDocumentScreen::takeHeaderFields();
    // The return's maker is always the session's operator at save time, unlike the delivery, which
    // keeps a maker once it is set.
    draft_.header.maker = cs::CurrentSession().operatorName;
}

void Tfrm_xsthdgl::fillItem(cs::DraftRow& row, int itemId, bool, bool)
{
    Tdm& dm = Tdm::current();
    // Both pick flags are ignored. The row is filled, then linked to the party's latest delivery;
    // with ReturnFromOpenOrder set it is also linked to an open order after that.
    cs::FillRowFromItem(dm, row, itemId, false);
    cs::LinkReturnToLatestDelivery(dm, row, party_.id);
    if (tdblink::of(dm).option(cs::Option::ReturnFromOpenOrder))
        cs::LinkReturnToOpenOrder(dm, row, party_.id);
}

void Tfrm_xsthdgl::pickDeliveryLines()
{
    if (party_.id <= 0) {
        cs::messages().info(QStringLiteral("请选择好单位"), QStringLiteral("提示"));
        return;
    }
    // The dialog lives on the stack, so its lines stay readable after exec until this method
    // returns.
    cs::ReturnSourceDialog dialog(party_.id, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // tickedRows gives row indexes into dialog.lines(); each one becomes one appended draft row.
    for (int r : dialog.tickedRows())
        draft_.appendRow(cs::ReturnRowFromDeliveryLine(dialog.lines(), r));
    // Makes the last draft row current, which is the last line appended.
    lines()->reload(draft_.rowCount() - 1);
}
