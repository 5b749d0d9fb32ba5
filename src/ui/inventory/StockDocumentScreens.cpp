// Screens: Tfrm_qtrkd, Tfrm_qtckd, Tfrm_pyd, Tfrm_psd (over StockDocumentScreen).
#include "ui/inventory/StockDocumentScreens.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/inventory/OrderLookups.h"
#include "core/inventory/OtherDocumentLines.h"
#include "core/inventory/StockAndCost.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/system/tdblink.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

using cs::DraftColumn;
using namespace cs::draft_columns;

namespace {

// On other receipt lines the warehouse and batch come first. Cost, unit weight and processing fee
// are typed, while the amount and the stock count are only shown.
QVector<DraftColumn> receiptColumns()
{
    return {
        Typed(QStringLiteral("ck_mc"), QStringLiteral("仓库名称"), 90),
        Typed(QStringLiteral("sub_ph"), QStringLiteral("批号"), 70),
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),
        Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),
        Typed(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Typed(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_clcbj"), QStringLiteral("材料成本价"), 80),
        Typed(QStringLiteral("sub_dz"), QStringLiteral("单重"), 60),
        Typed(QStringLiteral("sub_jgf"), QStringLiteral("加工费"), 60),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("入库数量"), 70),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("入库单价"), 70),
        Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("sub_kcs"), QStringLiteral("库存数"), 70),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

// On the issue, only the warehouse, batch, item number and name, quantity and remark are typed.
// The price is shown and set by fillItem from the current cost.
QVector<DraftColumn> issueColumns()
{
    return {
        Typed(QStringLiteral("ck_mc"), QStringLiteral("仓库名称"), 90),   Typed(QStringLiteral("sub_ph"), QStringLiteral("批号"), 70),
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),   Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Shown(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),       Shown(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Shown(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60), Typed(QStringLiteral("sub_wpsl"), QStringLiteral("出库数量"), 70),
        Shown(QStringLiteral("sub_wpdj"), QStringLiteral("单价"), 70),    Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Shown(QStringLiteral("sub_kcs"), QStringLiteral("库存数量"), 70), Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

// The overflow report lets the amount be typed; the loss report only shows it.
QVector<DraftColumn> overflowColumns()
{
    return {
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90),   Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),       Shown(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Shown(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60), Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("单价"), 70),    Typed(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

QVector<DraftColumn> lossColumns()
{
    return {
        Typed(QStringLiteral("wp_no"), QStringLiteral("物品编号"), 90), Typed(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 130),
        Typed(QStringLiteral("wp_xh"), QStringLiteral("型号"), 70),     Shown(QStringLiteral("wp_gg"), QStringLiteral("规格"), 70),
        Typed(QStringLiteral("sub_wpsl"), QStringLiteral("数量"), 70),  Shown(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
        Typed(QStringLiteral("sub_wpdj"), QStringLiteral("单价"), 70),  Shown(QStringLiteral("sub_wpje"), QStringLiteral("金额"), 90),
        Typed(QStringLiteral("sub_bz"), QStringLiteral("备注"), 120),
    };
}

// What the four share: no party on the receipt and the issue, none required
// on overflow and loss; saving is "保存" or "保存(&S)", deleting a row "删行"
// or "删除行(&D)".
cs::DocumentScreenSetup stockSetup(cs::DocType type, const char* title, const char* heading, const char* rightName,
                                   QVector<DraftColumn> columns, bool lineWarehouses)
{
    // lineWarehouses is true for the receipt and the issue. Each line then carries its own
    // warehouse, so the party and the header warehouse are hidden, and paging and the design popup
    // are turned on.
    cs::DocumentScreenSetup s = cs::MakeSetup(type, QString::fromUtf8(title), QString::fromUtf8(rightName), QStringLiteral("K"),
                                              std::move(columns), QStringLiteral("保存过账"));
    s.heading = QString::fromUtf8(heading);
    s.partyRequired = false;
    s.partyShown = !lineWarehouses;
    s.headerWarehouse = !lineWarehouses;
    s.paging = lineWarehouses;
    s.designInPopup = lineWarehouses;
    // These captions also serve as button keys in viewDisabled and in Tfrm_pyd's lookup, so
    // changing one must keep the other in step.
    s.saveCaption = lineWarehouses ? QStringLiteral("保存") : QStringLiteral("保存(&S)");
    s.deleteRowCaption = lineWarehouses ? QStringLiteral("删行") : QStringLiteral("删除行(&D)");
    s.remarkCaption = lineWarehouses ? QStringLiteral("备    注：") : QStringLiteral("备注：");
    s.closeQuestion = QStringLiteral("还没保存，是否关闭");
    // Priced at the price itself; lines that carry their warehouse take it first.
    s.entryFields = {QStringLiteral("wp_no"), QStringLiteral("sub_wpsl"), QStringLiteral("sub_wpdj")};
    if (lineWarehouses)
        s.entryFields.prepend(QStringLiteral("ck_mc"));
    return s;
}

cs::DocumentScreenSetup receiptSetup()
{
    cs::DocumentScreenSetup s = stockSetup(cs::DocType::OtherReceipt, "其他入库单", "入库单", "入库单", receiptColumns(), true);
    s.settingsName = QStringLiteral("frm_qtrkd");
    // viewDisabled is built from the setup's own captions, so it names the real buttons. On the
    // receipt these are save and post.
    s.viewDisabled = {s.saveCaption, s.postCaption};
    return s;
}

cs::DocumentScreenSetup issueSetup()
{
    cs::DocumentScreenSetup s = stockSetup(cs::DocType::OtherIssue, "其他出库单", "出库单", "出库单", issueColumns(), true);
    s.settingsName = QStringLiteral("frm_qtckd");
    // The issue disables save and row delete while viewing.
    s.viewDisabled = {s.saveCaption, s.deleteRowCaption};
    // The issue does not close after saving by default; its afterSave override decides what
    // happens next.
    s.closeAfterSave = false;
    return s;
}

cs::DocumentScreenSetup lossOverflowSetup(bool overflow)
{
    cs::DocumentScreenSetup s = overflow ? stockSetup(cs::DocType::Overflow, "报溢单", "报溢单", "报溢单", overflowColumns(), false)
                                         : stockSetup(cs::DocType::Loss, "报损单", "报损单", "报损单", lossColumns(), false);
    if (overflow) {
        s.postedMessage = QStringLiteral("保存过账!!!");
        s.noLinesMessage = QStringLiteral("明细记录为空不能保存 ");
        // The overflow report disables nothing in view mode through the setup; its constructor
        // disables buttons by right instead. The loss report disables save, row delete and post.
        s.viewDisabled = {};
    } else {
        s.postedMessage = QStringLiteral("保存过账成功!!");
        s.noLinesMessage = QStringLiteral("没有明细记录不能保存 ");
        s.viewDisabled = {s.saveCaption, s.deleteRowCaption, s.postCaption};
    }
    return s;
}

// "仓库名称" of a line: a list of the warehouse names the line may take.
class WarehouseNameDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps the screen and reads its warehouse list each time an editor is created.
    WarehouseNameDelegate(const LineWarehouseScreen* screen, QObject* parent) : QStyledItemDelegate(parent), screen_(screen) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        // The empty first entry lets the user clear the line's warehouse.
        box->addItem(QString());
        const cs::DataSet& rows = screen_->lineWarehouses();
        for (int r = 0; r < rows.recordCount(); ++r)
            box->addItem(rows.value(r, QStringLiteral("ck_mc")).toString());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // A name not in the list makes findText return -1, which clamps to the blank entry at
        // index 0.
        box->setCurrentIndex(std::max(0, box->findText(index.data(Qt::EditRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Only the name is written. The model's cellChanged for "ck_mc" then resolves it to an id
        // through warehouseTyped.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const LineWarehouseScreen* screen_;
};

} // namespace

// --- shared ----------------------------------------------------------------

void StockDocumentScreen::buildBottom()
{
    // The maker field is read-only and only displays the header's maker.
    maker_ = new QLineEdit(this);
    maker_->setReadOnly(true);
    maker_->setMaximumWidth(120);
    addBottomField(QStringLiteral("制单员："), maker_);
}

// Subclasses call this first and then show their own header controls.
void StockDocumentScreen::showHeaderFields() { maker_->setText(draft_.header.maker); }

QComboBox* StockDocumentScreen::listBox(const cs::DataSet& rows, const QString& textField)
{
    auto* box = new QComboBox(this);
    // The first entry is blank with data 0. Each row adds the textField text with the row's "id"
    // as data, so an empty data set gives only the blank entry.
    box->addItem(QString(), 0);
    for (int r = 0; r < rows.recordCount(); ++r)
        box->addItem(rows.value(r, textField).toString(), rows.value(r, QStringLiteral("id")).toInt());
    return box;
}

// An id that is not in the list selects the blank entry.
void StockDocumentScreen::selectId(QComboBox* box, int id) { box->setCurrentIndex(std::max(0, box->findData(id))); }

void StockDocumentScreen::takeId(QComboBox* box, int& id)
{
    // Example: with header id 7 absent from the list and the blank entry selected, id stays 7. If
    // 7 is in the list, or a real entry is selected, id takes the box's data, which is 0 for the
    // blank entry.
    if (box->findData(id) >= 0 || box->currentIndex() > 0)
        id = box->currentData().toInt();
}

// --- line warehouses ---------------------------------------------------------

void LineWarehouseScreen::wireLineWarehouses()
{
    lineWarehouses_ = cs::DocumentWarehouses(Tdm::current(), cs::CurrentOperator(), 0);
    // The delegate is installed only when the grid has a "ck_mc" column.
    const int column = lines()->columnOf(QStringLiteral("ck_mc"));
    if (column >= 0)
        grid()->view()->setItemDelegateForColumn(column, new WarehouseNameDelegate(this, this));
    // Only edits of "ck_mc" are routed to warehouseTyped; other fields are left to the frame.
    connect(lines(), &cs::DraftGridModel::cellChanged, this, [this](int row, const QString& field) {
        if (field == QLatin1String("ck_mc"))
            warehouseTyped(row);
    });
}

void LineWarehouseScreen::warehouseTyped(int row)
{
    cs::DraftRow& r = draft_.editRow(row);
    // Example: "Main " is trimmed to "Main" and looked up. A known name sets its id, an unknown
    // name shows a message, clears the name and sets id 0, and an empty name sets 0 silently.
    const QString name = r.warehouseName.trimmed();
    const int at = name.isEmpty() ? -1 : lineWarehouses_.locate(QStringLiteral("ck_mc"), name);
    if (!name.isEmpty() && at < 0) {
        cs::messages().info(QStringLiteral("仓库名称不存在"), QStringLiteral("提示"));
        r.warehouseName.clear();
    }
    // setRowWarehouse rewrites the name with the list's spelling, and refreshRow then shows the
    // corrected cell.
    setRowWarehouse(r, at >= 0 ? lineWarehouses_.value(at, QStringLiteral("id")).toInt() : 0);
    lines()->refreshRow(row);
}

void LineWarehouseScreen::setRowWarehouse(cs::DraftRow& row, int warehouseId)
{
    row.line.warehouseId = warehouseId;
    // The id is stored as given, but an id of 0 or one not in the list leaves the displayed name
    // empty.
    const int at = warehouseId > 0 ? lineWarehouses_.locate(QStringLiteral("id"), warehouseId) : -1;
    row.warehouseName = at >= 0 ? lineWarehouses_.value(at, QStringLiteral("ck_mc")).toString() : QString();
}

// --- other receipt -------------------------------------------------------------

Tfrm_qtrkd::Tfrm_qtrkd(QWidget* parent) : LineWarehouseScreen(receiptSetup(), parent)
{
    // Runs after buildFrame because the wiring looks up the grid's "ck_mc" column and connects to
    // the line model.
    buildFrame();
    wireLineWarehouses();
}

void Tfrm_qtrkd::buildHeader()
{
    // The in-out types come from the "R" list. The department box starts with only its blank
    // entry.
    inOutType_ = listBox(cs::InOutTypesOf(Tdm::current(), QStringLiteral("R")), QStringLiteral("crlx"));
    addField(QStringLiteral("入库类型："), inOutType_);
    // The department list is filled once departments are kept.
    department_ = listBox({}, QStringLiteral("mc"));
    addField(QStringLiteral("部门资料："), department_);
}

void Tfrm_qtrkd::buildCommands()
{
    // Row delete does nothing on an empty document.
    addButton(setup_.deleteRowCaption, [this] {
        if (draft_.rowCount() > 0)
            deleteRow();
    });
}

void Tfrm_qtrkd::showHeaderFields()
{
    StockDocumentScreen::showHeaderFields();
    selectId(inOutType_, draft_.header.inOutType);
    selectId(department_, draft_.header.departmentId);
}

void Tfrm_qtrkd::takeHeaderFields()
{
    // takeId leaves a stored id that is absent from the list unchanged unless the user selects an
    // entry.
    takeId(inOutType_, draft_.header.inOutType);
    takeId(department_, draft_.header.departmentId);
}

cs::DocumentHeader Tfrm_qtrkd::newHeader(const cs::NewDocumentHeader& fresh)
{
    cs::DocumentHeader h = DocumentScreen::newHeader(fresh);
    // The default in-out type comes from the "crlx" value in the new document's defaults.
    h.inOutType = fresh.defaults.value(QStringLiteral("crlx")).toInt();
    h.warehouseId = 0; // no control shows it: lines name their own
    return h;
}

void Tfrm_qtrkd::fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool)
{
    Tdm& dm = Tdm::current();
    cs::FillRowFromItem(dm, row, itemId, false);
    TJC_WPINFO item(dm);
    item.LoadById(itemId);
    // The item's default warehouse fills the line only when the line has no warehouse yet.
    if (row.line.warehouseId < 1)
        setRowWarehouse(row, item.wp_ckid());
    // Except for quick picks, the price is the item's current cost for the line's warehouse at the
    // document date. It is recorded through draft_.edit, whose index is taken from the row's
    // position, so row must be an element of draft_.rows().
    if (!fromQuickPick) {
        row.line.price = cs::CurrentCost(item, row.line.warehouseId, dateEdit()->date());
        draft_.edit(int(&row - &draft_.rows()[0]), cs::LineField::Price, row.line.price);
    }
}

// --- other issue -------------------------------------------------------------

Tfrm_qtckd::Tfrm_qtckd(QWidget* parent) : LineWarehouseScreen(issueSetup(), parent)
{
    buildFrame();
    wireLineWarehouses();
}

void Tfrm_qtckd::buildHeader()
{
    // The issue header holds the department, an in-out type from the "C" list, and the
    // requisitioner, limited to 20 characters.
    department_ = listBox({}, QStringLiteral("mc"));
    addField(QStringLiteral("领料部门："), department_);
    inOutType_ = listBox(cs::InOutTypesOf(Tdm::current(), QStringLiteral("C")), QStringLiteral("crlx"));
    addField(QStringLiteral("出入类型："), inOutType_);
    requisitioner_ = new QLineEdit(this);
    requisitioner_->setMaxLength(20);
    addField(QStringLiteral("领料人："), requisitioner_);
}

void Tfrm_qtckd::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] { deleteRow(); });
    // Enabled once bills of materials are part of the program.
    addButton(QStringLiteral("选择出库模板"), [] {})->setEnabled(false);
}

void Tfrm_qtckd::showHeaderFields()
{
    StockDocumentScreen::showHeaderFields();
    selectId(department_, draft_.header.departmentId);
    selectId(inOutType_, draft_.header.inOutType);
    requisitioner_->setText(draft_.header.requisitioner);
}

void Tfrm_qtckd::takeHeaderFields()
{
    takeId(department_, draft_.header.departmentId);
    takeId(inOutType_, draft_.header.inOutType);
    // The requisitioner is stored trimmed.
    draft_.header.requisitioner = requisitioner_->text().trimmed();
}

void Tfrm_qtckd::fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool)
{
    Tdm& dm = Tdm::current();
    const tdblink& link = tdblink::of(dm);
    cs::FillRowFromItem(dm, row, itemId, false);
    // Example: a line without a warehouse after an earlier line used warehouse 3 gets 3. When the
    // stock option is on, the warehouse that holds the item replaces it in every case.
    if (row.line.warehouseId < 1 && lastWarehouse_ > 0)
        setRowWarehouse(row, lastWarehouse_);
    if (link.option(cs::Option::IssueWarehouseFromStock))
        setRowWarehouse(row, cs::StockedWarehouse(dm, itemId));
    // The row's index is derived from its position in draft_.rows(), so row must be an element of
    // that vector.
    const int index = int(&row - &draft_.rows()[0]);
    // Only for quick picks with the option on, the quantity becomes the outstanding quantity of
    // the item's first open sales order line.
    if (fromQuickPick && link.option(cs::Option::IssueQuantityFromOpenOrder))
        draft_.edit(index, cs::LineField::Quantity, cs::OutstandingOrderQuantity(dm, cs::FirstOpenSalesOrderLine(dm, itemId)));
    // Other picks are priced at the item's current cost for the line's warehouse at the document
    // date.
    if (!fromQuickPick) {
        TJC_WPINFO item(dm);
        item.LoadById(itemId);
        draft_.edit(index, cs::LineField::Price, cs::CurrentCost(item, row.line.warehouseId, dateEdit()->date()));
    }
    // The warehouse is remembered only when the line ends up with one, so the next item defaults
    // to it.
    if (row.line.warehouseId > 0)
        lastWarehouse_ = row.line.warehouseId;
}

void Tfrm_qtckd::afterSave(bool post)
{
    // Shows the posted or the saved message depending on whether the save posted.
    cs::messages().info(post ? setup_.postedMessage : setup_.savedMessage, QStringLiteral("提示"));
    // Opened by the dispatcher it closes; in a tab it goes on with a fresh document.
    if (isWindow())
        closeWithOk();
    else
        startNew();
}

// --- overflow and loss ----------------------------------------------------------

LossOverflowScreen::LossOverflowScreen(bool overflow, QWidget* parent) : StockDocumentScreen(lossOverflowSetup(overflow), parent)
{
    // buildFrame runs in this constructor, so the loss and overflow overrides take part in
    // building.
    buildFrame();
}

void LossOverflowScreen::buildCommands()
{
    addButton(setup_.deleteRowCaption, [this] { deleteRow(); });
    // Both reports get row delete and the print design button.
    addButton(QStringLiteral("打印设计"), [this] { designPrint(); });
}

// Loss and overflow lines are filled from the item only, with no warehouse or price taken.
void LossOverflowScreen::fillItem(cs::DraftRow& row, int itemId, bool, bool) { cs::FillRowFromItem(Tdm::current(), row, itemId, false); }

Tfrm_pyd::Tfrm_pyd(QWidget* parent) : LossOverflowScreen(true, parent)
{
    // An operator who may only look at overflow reports cannot save, delete lines or print them.
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    // A missing operator is treated like one without the right. The buttons are found by caption,
    // so these strings must match the frame's captions, and any caption not found is skipped.
    if (!op || !cs::CommandAllowed(*op, QStringLiteral("报溢单.修改")))
        for (const QString& caption : {setup_.saveCaption, setup_.deleteRowCaption, QStringLiteral("打印(&P)"), QStringLiteral("打印设计")})
            if (QAbstractButton* b = button(caption))
                b->setEnabled(false);
}

// The loss report adds no right check of its own.
Tfrm_psd::Tfrm_psd(QWidget* parent) : LossOverflowScreen(false, parent) {}
