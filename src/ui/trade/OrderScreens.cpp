// Screens: Tfrm_xsdd, Tfrm_cgdd (over OrderScreen).
#include "ui/trade/OrderScreens.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderDraft.h"
#include "core/trade/OrderPrintData.h"
#include "core/trade/OrderSave.h"
#include "ui/document/OpenDocument.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cs::DraftColumn;
using namespace cs::draft_columns;

namespace {

// The sales grid's columns. wp_gg is built but hidden, and the amount and delivered quantity
// (SUB_FHSL) are made with Shown instead of Typed.
QVector<DraftColumn> salesOrderColumns()
{
    return {
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 80),
        Typed(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70).hidden(),
        Typed(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("单价"), 70),
        Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("SUB_FHSL"), QStringLiteral("发货数量"), 70),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 140),
    };
}

// The purchase grid adds batch number, tax rate, price before tax, the buyer's part number and an
// MRP check box, and keeps 规格 visible. SUB_FHSL is captioned as the received quantity here.
QVector<DraftColumn> purchaseOrderColumns()
{
    return {
        Typed(QStringLiteral("sub_ph"), QStringLiteral("批号"), 70),
        Typed(QStringLiteral("wp_no"), QStringLiteral("物料编号"), 90),
        Typed(QStringLiteral("wp_mc"), QStringLiteral("物料名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),
        Typed(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Typed(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("单价"), 70),
        Typed(QStringLiteral("sub_sl"), QStringLiteral("税率(%)"), 60),
        Typed(QStringLiteral("sub_bhsdj"), QStringLiteral("不含税单价"), 80),
        Typed(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("SUB_FHSL"), QStringLiteral("入库数量"), 70),
        Typed(QStringLiteral("sub_xflh"), QStringLiteral("需方料号"), 80),
        Typed(QStringLiteral("SUB_MRP"), QStringLiteral("MRP计算"), 60).checkBox(),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

// Builds one frame setup per order kind. Sales and purchase differ in their number prefix ("K" or
// "G"), column set, messages and settings name. The post caption "保存并审核" is what storeDraft maps
// to AfterSave::Approve.
cs::DocumentScreenSetup orderSetup(cs::OrderKind kind)
{
    const bool sales = kind == cs::OrderKind::Sales;
    const QString title = sales ? QStringLiteral("销售订单") : QStringLiteral("采购订单");
    cs::DocumentScreenSetup s = cs::MakeSetup(cs::docType(kind), title, title, sales ? QStringLiteral("K") : QStringLiteral("G"),
                                              sales ? salesOrderColumns() : purchaseOrderColumns(), QStringLiteral("保存并审核"));
    s.deleteRowCaption = QStringLiteral("删除行(&D)");
    s.noLinesMessage = sales ? QStringLiteral("明细记录不能为空!!!") : QStringLiteral("明细记录不能为空");
    s.savedMessage = QStringLiteral("保存成功");
    // For sales the approve-and-save message is the same text as a plain save.
    s.postedMessage = sales ? QStringLiteral("保存成功") : QStringLiteral("保存并过账成功");
    s.settingsName = sales ? QStringLiteral("frm_xsdd") : QStringLiteral("frm_cgdd");
    // The screen stays open after saving; each screen's afterSave override decides whether to
    // start a new order instead.
    s.closeAfterSave = false;
    // An order's lines are priced at the price itself, not before a discount.
    s.entryFields = {QStringLiteral("wp_no"), QStringLiteral("sub_wpsl"), QStringLiteral("sub_wpdj")};
    // Orders take no warehouse, show no balance and have no unposting, so the frame leaves those
    // parts out.
    s.hasWarehouse = false;
    s.showsBalance = false;
    s.unposts = false;
    if (sales)
        s.waitText = QStringLiteral("正在处理，请稍候!!!");
    // An operator who may only look at orders keeps "保存并审核": its right check refuses.
    s.viewDisabled = {s.saveCaption, s.deleteRowCaption, QStringLiteral("打印(&P)"),
                      sales ? QStringLiteral("生成销售单") : QStringLiteral("生成进货单")};
    return s;
}

} // namespace

// --- both order screens ---------------------------------------------------------

OrderScreen::OrderScreen(const cs::DocumentScreenSetup& setup, cs::OrderKind kind, QWidget* parent)
    : cs::DocumentScreen(setup, parent), kind_(kind)
{
    // An order that has not been loaded or saved still carries its kind's code in stored_, so
    // fields copied from stored_ are of the right kind.
    stored_.header.type = code(kind);
}

QVector<int> OrderScreen::storedIds() { return cs::OrderIdsOfKind(Tdm::current(), kind_); }

bool OrderScreen::storedExists(int id) { return cs::OrderExists(Tdm::current(), id, kind_); }

// The draft gets the header and rows, but stored_ keeps the whole stored order. The due date,
// approver, approval and completion state come only from stored_, so showHeaderFields reads them
// from there.
void OrderScreen::loadDraft(int id)
{
    Tdm& dm = Tdm::current();
    stored_ = cs::LoadOrder(dm, id);
    draft_.load(cs::StoredDocument{cs::DraftHeaderOf(stored_.header), {}}, cs::OrderDraftRows(dm, stored_));
    // party_ is refreshed from the stored party id, so fillItem and appendLatestOrder work against
    // the loaded order's party.
    party_ = cs::PartyInfoOf(dm, stored_.header.partyId);
}

cs::DocumentHeader OrderScreen::newHeader(const cs::NewDocumentHeader& fresh)
{
    // Clearing stored_ keeps the previous order's approval, completion and due date off the new
    // one; the type is set again because the reset clears it.
    stored_ = {};
    stored_.header.type = code(kind_);
    return cs::DocumentScreen::newHeader(fresh);
}

// Starts from stored_.header so fields the draft does not carry (such as approver and approval
// state) go back unchanged, then overwrites the ones the screen edits. The due date comes from the
// widget, not the draft.
int OrderScreen::storeDraft(bool post)
{
    const cs::DocumentHeader& d = draft_.header;
    cs::OrderHeader h = stored_.header;
    h.id = d.id;
    h.type = code(kind_);
    h.partyId = d.partyId;
    h.date = d.date;
    h.dueDate = due_->date();
    h.number = d.number;
    h.remark = d.remark;
    h.maker = d.maker;
    h.warehouseId = d.warehouseId;
    h.customerOrderNo = d.customerOrderNo;
    h.currency = d.currency;
    return cs::SaveOrderRows(Tdm::current(), h, cs::OrderLinesOf(draft_, stored_), cs::OrderRowItemsOf(draft_),
                             post ? cs::AfterSave::Approve : cs::AfterSave::Keep, itemCodes_);
}

// Only non-blank rows count. A grid holding just the blank row left for typing has no lines.
bool OrderScreen::hasLines() const
{
    for (const cs::DraftRow& row : draft_.rows())
        if (!row.isBlank())
            return true;
    return false;
}

bool OrderScreen::checkBeforeSave()
{
    if (hasLines())
        return true;
    cs::messages().info(setup_.noLinesMessage, QStringLiteral("提示"));
    return false;
}

void OrderScreen::afterSave(bool post)
{
    // The confirmation is shown only when the ConfirmOrderSave option is on; otherwise a save
    // passes silently.
    if (tdblink::of(Tdm::current()).option(cs::Option::ConfirmOrderSave))
        cs::messages().info(post ? setup_.postedMessage : setup_.savedMessage, QStringLiteral("提示"));
}

void OrderScreen::addDueDate(const QString& caption)
{
    due_ = new QDateEdit(this);
    due_->setCalendarPopup(true);
    due_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // showingFields_ is true while showHeaderFields sets the date, so loading an order does not
    // mark it modified. Without the guard, print would refuse a freshly loaded order as unsaved.
    connect(due_, &QDateEdit::dateChanged, this, [this] {
        if (!showingFields_)
            draft_.markModified();
    });
    addField(caption, due_);
}

void OrderScreen::makeStateLabels()
{
    maker_ = new QLabel(this);
    approver_ = new QLabel(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("orderState"));
    completed_ = new QLabel(QStringLiteral("完成"), this);
    completed_->setObjectName(QStringLiteral("orderCompleted"));
    QFont f = completed_->font();
    f.setBold(true);
    completed_->setFont(f);
    completed_->setStyleSheet(QStringLiteral("color: red"));
}

void OrderScreen::addOrderPopup()
{
    // The first four entries go through onStoredOrder, so each needs a saved order and the modify
    // right, then reloads it. "删除" has its own path because it starts a new order afterwards.
    addPopup(QStringLiteral("审核"), [this] { approve(); });
    addPopup(QStringLiteral("反审"), [this] { unapprove(); });
    addPopup(QStringLiteral("强制完成"), [this] { forceComplete(); });
    addPopup(QStringLiteral("取消完成"), [this] { cancelCompletion(); });
    addPopup(QStringLiteral("删除"), [this] { deleteOrder(); });
}

void OrderScreen::showHeaderFields()
{
    showingFields_ = true;
    const cs::OrderHeader& o = stored_.header;
    // The due date falls back to the draft's date, and to today when that is invalid too, so a new
    // order shows a due date equal to its own date.
    const QDate date = draft_.header.date.isValid() ? draft_.header.date : QDate::currentDate();
    due_->setDate(o.dueDate.isValid() ? o.dueDate : date);
    maker_->setText(draft_.header.maker);
    approver_->setText(o.approver);
    state_->setText(o.approved ? QStringLiteral("已审") : QStringLiteral("未审"));
    // Only a completed value of exactly 1 shows the "完成" label.
    completed_->setVisible(o.completed == 1);
    showingFields_ = false;
}

void OrderScreen::fillItem(cs::DraftRow& row, int itemId, bool, bool)
{
    // The quick-pick and double-click flags are ignored; the row is filled from the item, the
    // order kind, the current party and the date in the header field.
    cs::FillOrderRow(Tdm::current(), row, kind_, itemId, party_.id, dateEdit()->date());
}

void OrderScreen::print()
{
    // Committing the cell edit first makes an unfinished edit count as a modification, so the
    // check below catches it.
    grid()->commitEdit();
    // What prints is the stored order: input not saved yet would be missing from it.
    if (draft_.header.id <= 0 || draft_.modified()) {
        cs::messages().info(QStringLiteral("请先保存单据!!!"), QStringLiteral("提示"));
        return;
    }
    cs::DocumentPrint data;
    // The template is opened only when the print data loaded; a failure has already been reported
    // by runCommand.
    if (cs::runCommand([&] { data = cs::OrderPrintData(Tdm::current(), draft_.header.id); }))
        cs::PrintWithTemplate(this, data.templateName, data.data);
}

void OrderScreen::designPrint()
{
    cs::PrintData data;
    // An unsaved order (id 0 or less) opens the editor with empty data. A saved order whose data
    // fails to load opens no editor.
    if (draft_.header.id > 0 && !cs::runCommand([&] { data = cs::OrderPrintData(Tdm::current(), draft_.header.id).data; }))
        return;
    cs::TemplateEditor editor(cs::OrderTemplateName(code(kind_)), std::move(data), this);
    editor.exec();
}

void OrderScreen::onStoredOrder(const std::function<void(int id)>& command, const QString& done)
{
    const int id = draft_.header.id;
    if (id <= 0) {
        cs::messages().info(QStringLiteral("请先保存单据!!!"), QStringLiteral("提示"));
        return;
    }
    // The right check runs inside the same runCommand as the command, so a refused right is
    // reported like any other error and the command is never reached.
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(setup_.rightName + QStringLiteral(".修改"));
            command(id);
        }))
        return;
    cs::messages().info(done, QStringLiteral("提示"));
    // Reloading shows the new state, such as "已审" or the "完成" label, as stored by the command.
    cs::runCommand([&] { loadStored(id); });
}

void OrderScreen::approve()
{
    onStoredOrder([](int id) { cs::ApproveOrder(Tdm::current(), id); }, QStringLiteral("处理成功"));
}

void OrderScreen::unapprove()
{
    onStoredOrder([](int id) { cs::UnapproveOrder(Tdm::current(), id); }, QStringLiteral("处理成功"));
}

void OrderScreen::forceComplete()
{
    onStoredOrder([](int id) { cs::ForceCompleteOrder(Tdm::current(), id); }, QStringLiteral("强制完成设置成功"));
}

void OrderScreen::cancelCompletion()
{
    onStoredOrder([](int id) { cs::CancelOrderCompletion(Tdm::current(), id); }, QStringLiteral("取消完成设置成功"));
}

void OrderScreen::deleteOrder()
{
    const int id = draft_.header.id;
    // An unsaved order returns without asking, since there is nothing stored to delete.
    if (id <= 0 || !cs::messages().question(QStringLiteral("删除当前记录吗?"), QStringLiteral("提示")))
        return;
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(setup_.rightName + QStringLiteral(".修改"));
            cs::DeleteOrder(Tdm::current(), id);
        }))
        return;
    cs::messages().info(QStringLiteral("删除成功"), QStringLiteral("提示"));
    // After a delete the screen moves to a new order and does not keep the deleted one.
    startNew();
}

void OrderScreen::deleteLine()
{
    const int row = lines()->currentRow();
    // Nothing happens with no current row or an empty draft.
    if (row < 0 || draft_.rowCount() == 0)
        return;
    const int autoid = draft_.row(row).line.autoid;
    // A saved line goes through its own delete; the row stays when that is refused.
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(setup_.rightName + QStringLiteral(".修改"));
            // A row never saved (autoid 0 or less) still needs the modify right, but only leaves
            // the grid.
            if (autoid > 0)
                cs::DeleteOrderLine(Tdm::current(), autoid);
        }))
        return;
    deleteRow();
}

void OrderScreen::generate()
{
    grid()->commitEdit();
    const bool sales = kind_ == cs::OrderKind::Sales;
    int documentId = 0;
    const bool done = cs::runCommand([&] {
        cs::RequireCommandRight(setup_.rightName + QStringLiteral(".修改"));
        // Only the sales screen refuses an order without lines here. Both screens refuse an order
        // that was never saved, because generation works from the stored id.
        if (sales && !hasLines())
            throw cs::Error(QStringLiteral("明细记录不能为空!!!"));
        if (draft_.header.id <= 0)
            throw cs::Error(sales ? QStringLiteral("请先保存,才能生成") : QStringLiteral("必须先保存数据"));
        documentId = cs::GenerateDocumentFromOrder(Tdm::current(), draft_.header.id);
    });
    if (!done)
        return;
    // The id is kept before the question because the order is reloaded after the new document may
    // have been opened.
    const int id = draft_.header.id;
    if (cs::messages().question(QStringLiteral("生成成功是否打开??"), QStringLiteral("提示")))
        cs::OpenDocument(code(cs::FulfillingType(kind_)), documentId, QString());
    // The order is reloaded whether or not the new document was opened.
    cs::runCommand([&] { loadStored(id); });
}

// --- sales order --------------------------------------------------------------

Tfrm_xsdd::Tfrm_xsdd(QWidget* parent) : OrderScreen(orderSetup(cs::OrderKind::Sales), cs::OrderKind::Sales, parent)
{
    // buildFrame is called here, not in OrderScreen, because a virtual call made during a
    // constructor reaches only the overrides of classes already constructed. Called from
    // Tfrm_xsdd, it uses this screen's buildHeader, buildBottom and buildCommands.
    buildFrame();
    connect(lines(), &cs::DraftGridModel::cellChanged, this, [this](int row, const QString& field) {
        // The field name is compared without regard to case, so "SUB_WPSL" also counts as a
        // quantity edit.
        if (field.compare(QLatin1String("sub_wpsl"), Qt::CaseInsensitive) == 0)
            quantityEntered(row);
    });
}

void Tfrm_xsdd::quantityEntered(int row)
{
    // Only a new order proposes what to produce; a stored one keeps its figures.
    if (draft_.header.id > 0 || row < 0 || row >= draft_.rowCount())
        return;
    const cs::DocumentLine& l = draft_.row(row).line;
    double production = 0;
    // If the query fails, the row keeps its previous production quantity; runCommand has reported
    // the error.
    if (cs::runCommand([&] { production = cs::ProductionQuantity(Tdm::current(), l.itemId, l.quantity); }))
        draft_.editRow(row).production = production;
}

void Tfrm_xsdd::buildHeader()
{
    makeStateLabels();
    addField(QStringLiteral("制单员："), maker_);
    addDueDate(QStringLiteral("交货日期："));
    customerOrder_ = new QLineEdit(this);
    customerOrder_->setMaxLength(20);
    addField(QStringLiteral("客户订单号："), customerOrder_);
    addField(QStringLiteral("审核员："), approver_);
    currency_ = new QComboBox(this);
    const cs::DataSet currencies = cs::Currencies(Tdm::current());
    // The empty first entry lets an order have no currency.
    currency_->addItem(QString());
    for (int r = 0; r < currencies.recordCount(); ++r)
        currency_->addItem(currencies.value(r, QStringLiteral("BBFH")).toString());
    addField(QStringLiteral("币别："), currency_);
    addField(QString(), stateLabel());
}

void Tfrm_xsdd::buildBottom()
{
    related_ = new QComboBox(this);
    related_->setMinimumWidth(140);
    connect(related_, &QComboBox::activated, this, [this](int index) {
        // The blank first entry carries id 0, so choosing it opens nothing.
        const int id = related_->itemData(index).toInt();
        if (id > 0)
            cs::OpenSalesDeliveryView(id);
    });
    addBottomField(QStringLiteral("相关销售单："), related_);
    bottomLayout()->addWidget(completedLabel());
    newAfterSave_ = new QCheckBox(QStringLiteral("是否新增"), this);
    // NoFocus keeps the check box out of the keyboard path through the bottom bar.
    newAfterSave_->setFocusPolicy(Qt::NoFocus);
    bottomLayout()->addWidget(newAfterSave_);
}

void Tfrm_xsdd::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] { deleteLine(); });
    addButton(QStringLiteral("插入行(&I)"), [this] { lines()->reload(insertRow()); });
    addButton(QStringLiteral("生成销售单"), [this] { generate(); });
    // Item templates and material lists come with their own screens.
    addButton(QStringLiteral("物料清单查找"), [] {})->setEnabled(false);
    addPopup(QStringLiteral("调用模板"), [] {})->setEnabled(false);
    addPopup(QStringLiteral("查看BOM清单"), [] {})->setEnabled(false);
    addPopup(QStringLiteral("获取最近销售订单记录"), [this] { appendLatestOrder(); });
    addOrderPopup();
}

void Tfrm_xsdd::appendLatestOrder()
{
    // The latest order is looked up by party, so without a party the command stops with a message.
    if (party_.id <= 0) {
        cs::messages().info(QStringLiteral("单位名称不能为空"), QStringLiteral("提示"));
        return;
    }
    QVector<cs::DraftRow> rows;
    // A failed query or an empty result leaves the grid as it is.
    if (!cs::runCommand([&] { rows = cs::LatestSalesOrderRows(Tdm::current(), party_.id); }) || rows.isEmpty())
        return;
    // A blank row the keyboard left at the end gives way to the taken lines.
    if (draft_.rowCount() > 0 && draft_.row(draft_.rowCount() - 1).isBlank())
        draft_.removeRow(draft_.rowCount() - 1);
    for (const cs::DraftRow& row : rows)
        draft_.appendRow(row);
    // The grid is reloaded on the last appended row.
    lines()->reload(draft_.rowCount() - 1);
}

void Tfrm_xsdd::showHeaderFields()
{
    OrderScreen::showHeaderFields();
    const cs::DocumentHeader& h = draft_.header;
    customerOrder_->setText(h.customerOrderNo);
    // A stored currency missing from the list is added first, because a combo box that is not
    // editable only selects text it already holds; otherwise the stored value would be lost on
    // display.
    if (currency_->findText(h.currency) < 0 && !h.currency.isEmpty())
        currency_->addItem(h.currency);
    currency_->setCurrentText(h.currency);
    related_->clear();
    // The related deliveries are rebuilt each time with a blank first entry. Only a saved order
    // (id above 0) is queried, so a new order shows just the blank entry.
    related_->addItem(QString(), 0);
    if (h.id > 0)
        for (const cs::RelatedDocument& d : cs::DocumentsOfOrder(Tdm::current(), h.id))
            related_->addItem(d.number, d.id);
}

void Tfrm_xsdd::takeHeaderFields()
{
    // Both values are trimmed, so surrounding spaces are never stored.
    draft_.header.customerOrderNo = customerOrder_->text().trimmed();
    draft_.header.currency = currency_->currentText().trimmed();
}

void Tfrm_xsdd::afterSave(bool post)
{
    OrderScreen::afterSave(post);
    // The base message comes first, and a new order is started only when "是否新增" is ticked.
    if (newAfterSave_->isChecked())
        startNew();
}

// --- purchase order -----------------------------------------------------------

Tfrm_cgdd::Tfrm_cgdd(QWidget* parent) : OrderScreen(orderSetup(cs::OrderKind::Purchase), cs::OrderKind::Purchase, parent) { buildFrame(); }

void Tfrm_cgdd::buildHeader()
{
    makeStateLabels();
    addDueDate(QStringLiteral("到货日期："));
    // These labels show the party's details and are filled by partyChanged, not by the draft.
    partyNumber_ = new QLabel(this);
    contact_ = new QLabel(this);
    phone_ = new QLabel(this);
    address_ = new QLabel(this);
    fax_ = new QLabel(this);
    addField(QStringLiteral("单位编号："), partyNumber_);
    addField(QStringLiteral("联系人："), contact_);
    addField(QStringLiteral("联系电话："), phone_);
    addField(QStringLiteral("传真号码："), fax_);
    addField(QStringLiteral("联系地址："), address_, 3);
}

void Tfrm_cgdd::buildBottom()
{
    addBottomField(QStringLiteral("制单员："), maker_);
    addBottomField(QStringLiteral("审核员："), approver_);
    bottomLayout()->addWidget(stateLabel());
    bottomLayout()->addWidget(completedLabel());
}

void Tfrm_cgdd::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] { deleteLine(); });
    addButton(QStringLiteral("插入行"), [this] { lines()->reload(insertRow()); });
    addButton(QStringLiteral("生成进货单"), [this] { generate(); });
    // The requirement report comes with the requirement run; option 14 names its button.
    addButton(tdblink::of(Tdm::current()).option(cs::Option::MaterialRequirementButton) ? QStringLiteral("物料需求明细")
                                                                                  : QStringLiteral("供选MRP"),
              [] {})
        ->setEnabled(false);
    addOrderPopup();
}

void Tfrm_cgdd::partyChanged()
{
    // Each label is copied from party_, so the labels follow whichever party the frame has just
    // set.
    partyNumber_->setText(party_.number);
    contact_->setText(party_.contact);
    phone_->setText(party_.phone);
    address_->setText(party_.address);
    fax_->setText(party_.fax);
}

void Tfrm_cgdd::afterSave(bool post)
{
    OrderScreen::afterSave(post);
    // The purchase screen always goes on to a new order.
    startNew();
}
