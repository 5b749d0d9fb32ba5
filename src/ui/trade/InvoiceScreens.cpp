// Screens: Tfrm_kp.
#include "ui/trade/InvoiceScreens.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/ExactSum.h"
#include "core/frame/Messages.h"
#include "core/base/CellText.h"
#include "core/trade/InvoiceDraft.h"
#include "core/trade/InvoicePrintData.h"
#include "ui/document/DocumentScreenHosting.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/trade/InvoiceSourceDialog.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>

using cs::DraftColumn;
using namespace cs::draft_columns;

namespace {

// These codes register the invoice openers below. They are the same values Tfrm_kpcx passes to
// cs::OpenDocument.
constexpr int kSales = cs::code(cs::DocType::SalesInvoiceLine);
constexpr int kPurchase = cs::code(cs::DocType::PurchaseInvoiceLine);

QVector<DraftColumn> columns(bool sales)
{
    QVector<DraftColumn> c = {
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Shown(QStringLiteral("wp_mc"), QStringLiteral("品名"), 130),
        Shown(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Shown(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),
        Shown(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("开票数量"), 70),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("开票单价"), 70),
        Typed(QStringLiteral("sub_sl"), QStringLiteral("税率(%)"), 60),
        Typed(QStringLiteral("sub_bhsdj"), QStringLiteral("不含税单价"), 80),
        // Only a purchase invoice takes its amount as typed.
        Typed(QStringLiteral("sub_wpje"), QStringLiteral("开票金额"), 90).readOnlyWhen(sales),
    };
    const DraftColumn remark = Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120);
    // The source column is captioned by kind. Sales puts the remark before it; purchase puts it
    // after.
    const DraftColumn source = Shown(QStringLiteral("sub_ddbh"), sales ? QStringLiteral("销售单号") : QStringLiteral("采购单号"), 110);
    if (sales)
        c << remark << source;
    else
        c << source << remark;
    return c;
}

cs::DocumentScreenSetup invoiceSetup(bool sales)
{
    const QString heading = sales ? QStringLiteral("销售开票") : QStringLiteral("采购开票");
    cs::DocumentScreenSetup s = cs::MakeSetup(sales ? cs::DocType::SalesInvoiceLine : cs::DocType::PurchaseInvoiceLine,
                                              QStringLiteral("开票单"), sales ? QStringLiteral("销售发票") : QStringLiteral("采购发票"),
                                              sales ? QStringLiteral("K") : QStringLiteral("G"), columns(sales), QString());
    s.heading = heading;
    s.saveCaption = QStringLiteral("保存");
    s.deleteRowCaption = QStringLiteral("删行");
    s.savedMessage = QStringLiteral("保存成功");
    // These captions must match the button texts in buildCommands: the pick button reads "选单" for
    // sales and "选择" for purchase.
    s.viewDisabled = {s.saveCaption, s.deleteRowCaption, sales ? QStringLiteral("选单") : QStringLiteral("选择")};
    s.hasWarehouse = false;
    s.hasPosting = false;
    s.dateCaption = QStringLiteral("开票日期：");
    // Each kind keeps its own column settings under its own name.
    s.settingsName = sales ? QStringLiteral("frm_xskp") : QStringLiteral("frm_cgkp");
    return s;
}

} // namespace

Tfrm_kp::Tfrm_kp(bool sales, QWidget* parent) : cs::DocumentScreen(invoiceSetup(sales), parent)
{
    // buildFrame runs here, not in the base constructor, so its virtual calls reach Tfrm_kp's
    // buildHeader and buildCommands. The signal connected next recomputes the total on every cell
    // change.
    buildFrame();
    connect(lines(), &cs::DraftGridModel::cellChanged, this, [this] { showAmount(); });
}

// The kind is read back from the setup's type, not from a stored constructor flag.
bool Tfrm_kp::isSales() const { return cs::IsSalesInvoiceType(code(setup_.type)); }

void Tfrm_kp::buildHeader()
{
    partyNumber_ = new QLineEdit(this);
    // Both header fields are display only. NoFocus keeps Tab from stopping on them.
    partyNumber_->setReadOnly(true);
    partyNumber_->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("单位编号："), partyNumber_);
    amount_ = new QLineEdit(this);
    amount_->setReadOnly(true);
    amount_->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("开票金额："), amount_);
}

void Tfrm_kp::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] {
        // The total is recomputed after a row goes, since removing a row is not a cell change.
        deleteRow();
        showAmount();
    });
    addButton(isSales() ? QStringLiteral("选单") : QStringLiteral("选择"), [this] { pickSourceLines(); });
    addPopup(QStringLiteral("来源单据"), [this] { openSourceDocument(); });
}

void Tfrm_kp::showHeaderFields() { showAmount(); }

void Tfrm_kp::partyChanged() { partyNumber_->setText(party_.number); }

void Tfrm_kp::showAmount()
{
    cs::ExactSum sum;
    // The total is the sum of the amount of every invoice line in draft_, shown with two decimals.
    // An empty draft shows 0.00.
    for (const cs::InvoiceLine& l : cs::InvoiceLinesOf(draft_))
        sum.add(l.amount);
    amount_->setText(cs::CellText(sum.value(), QStringLiteral("0.00")));
}

void Tfrm_kp::fillItem(cs::DraftRow& row, int itemId, bool, bool)
{
    // A free line: the item alone; price, rate and quantity are typed.
    cs::FillRowFromItem(Tdm::current(), row, itemId, false);
}

bool Tfrm_kp::checkBeforeSave()
{
    // Only a sales invoice needs lines; a purchase invoice may be saved empty.
    if (isSales() && cs::InvoiceLinesOf(draft_).isEmpty()) {
        cs::messages().info(QStringLiteral("没有明细记录不能保存?"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

int Tfrm_kp::storeDraft(bool) { return cs::SaveInvoiceDraft(Tdm::current(), draft_); }

void Tfrm_kp::loadDraft(int id) { cs::LoadInvoiceDraft(Tdm::current(), draft_, id); }

QVector<int> Tfrm_kp::storedIds() { return cs::InvoiceIdsOfType(Tdm::current(), code(setup_.type)); }

bool Tfrm_kp::storedExists(int id) { return cs::InvoiceExists(Tdm::current(), id, code(setup_.type)); }

cs::DocumentPrint Tfrm_kp::storedPrint(int id) { return cs::InvoicePrintData(Tdm::current(), id); }

QString Tfrm_kp::printTemplateName() const { return cs::InvoiceTemplateName(); }

void Tfrm_kp::pickSourceLines()
{
    if (viewMode())
        return;
    // The source dialog lists lines by party id, so a party is required first.
    if (party_.id <= 0) {
        cs::messages().info(QStringLiteral("单位名称不能为空"), QStringLiteral("提示"));
        return;
    }
    // A cell still being edited is committed before lines are taken into the draft.
    grid()->commitEdit();
    cs::InvoiceSourceDialog dialog(isSales(), party_.id, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A negative index means no line was taken, so the grid and total stay as they are.
    const int first = cs::TakeSourceLines(draft_, dialog.lines(), dialog.tickedRows());
    if (first < 0)
        return;
    lines()->reload(first);
    showAmount();
    // On into the first line taken: its quantity is what a clerk changes
    // most. Once the dialog has handed the focus back to this window.
    QTimer::singleShot(0, this, [this, first] {
        QTableView* view = grid()->view();
        // The column is looked up by field name, because the column order differs between the two
        // kinds.
        const QModelIndex quantity = grid()->model()->index(first, lines()->columnOf(QStringLiteral("sub_wpsl")));
        view->setFocus();
        view->setCurrentIndex(quantity);
        view->edit(quantity);
    });
}

void Tfrm_kp::openSourceDocument()
{
    const int row = lines()->currentRow();
    // An orderId of 0 or less marks a line typed by hand rather than taken from a document.
    if (row < 0 || draft_.row(row).line.orderId <= 0) {
        cs::messages().info(QStringLiteral("当前明细不是从单据选来的"), QStringLiteral("提示"));
        return;
    }
    // A sales line opens its delivery document and a purchase line its receipt, both read only.
    cs::OpenDocument(cs::code(isSales() ? cs::DocType::SalesDelivery : cs::DocType::PurchaseReceipt), draft_.row(row).line.orderId,
                     cs::kViewMode);
}

namespace cs {

void RegisterInvoiceCommands()
{
    // One factory per kind serves both registrations: the menu command opens a new screen, and the
    // document opener shows an existing id modally, read only when the view flag is set.
    const DocumentScreenFactory sales = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_kp(true, parent); };
    const DocumentScreenFactory purchase = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_kp(false, parent); };
    RegisterCommand(QStringLiteral("销售开票"), [sales](QWidget*) { return NewDocumentScreen(sales); });
    RegisterCommand(QStringLiteral("采购开票"), [purchase](QWidget*) { return NewDocumentScreen(purchase); });
    RegisterDocumentScreen(kSales, [sales](int id, bool view) { return OpenDocumentModal(sales, id, view); });
    RegisterDocumentScreen(kPurchase, [purchase](int id, bool view) { return OpenDocumentModal(purchase, id, view); });
}

} // namespace cs
