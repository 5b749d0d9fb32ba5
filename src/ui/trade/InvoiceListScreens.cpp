// Screens: Tfrm_kpcx, Tfrm_wkphz.
#include "ui/trade/InvoiceListScreens.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/CommandRights.h"
#include "core/system/Session.h"
#include "core/trade/InvoiceCommands.h"
#include "core/trade/InvoiceQueries.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Display format shared by every amount column and by the footer sums.
const QString kAmount = QStringLiteral("#,##0.00");

// The popup every invoice list offers: "打印", "导出EXCEL", "字段设置".
QMenu* listPopup(QWidget* owner, TGrid* grid, const QString& title, const QString& settingsName)
{
    // The menu is parented to the screen, so it goes when the screen goes. The returned pointer is
    // only kept for access.
    auto* menu = new QMenu(owner);
    QObject::connect(menu->addAction(QStringLiteral("打印")), &QAction::triggered, owner, [grid, title] { PrintGrid(grid, title); });
    QObject::connect(menu->addAction(QStringLiteral("导出EXCEL")), &QAction::triggered, owner, [grid] { ExportGridToExcel(grid); });
    AddColumnSettingsAction(menu, settingsName, grid);
    // Building the popup also applies the operator's saved layout, so it must be called after
    // setColumns.
    ApplyColumnSettings(settingsName, cs::CurrentSession().operatorName, grid);
    // Qt only emits customContextMenuRequested under this policy. The position it reports is in
    // viewport coordinates, hence mapping from the viewport.
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid->view(), &QWidget::customContextMenuRequested, owner,
                     [menu, grid](const QPoint& at) { menu->popup(grid->view()->viewport()->mapToGlobal(at)); });
    return menu;
}

QDateEdit* dateEdit(QWidget* owner, const QDate& date)
{
    auto* edit = new QDateEdit(date, owner);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

} // namespace

// --- 开票信息 ------------------------------------------------------------------

Tfrm_kpcx::Tfrm_kpcx(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("开票信息"));
    // The default range runs from the 1st of the server's current month to the server's today; a
    // server date of the 17th gives the 1st to the 17th.
    const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
    from_ = dateEdit(this, QDate(today.year(), today.month(), 1));
    to_ = dateEdit(this, today);
    kind_ = new QComboBox(this);
    // The item data "X" and "C" are what sales() compares, not the visible text.
    kind_->addItem(QStringLiteral("销售开票"), QStringLiteral("X"));
    kind_->addItem(QStringLiteral("进货开票"), QStringLiteral("C"));
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    connect(findButton, &QPushButton::clicked, this, &Tfrm_kpcx::find);

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("djbh"), .title = QStringLiteral("单据编号"), .width = 130},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 180},
        {.field = QStringLiteral("KPRQ"), .title = QStringLiteral("开票日期"), .width = 90, .format = QStringLiteral("yyyy-MM-dd")},
        {.field = QStringLiteral("KPJE"), .title = QStringLiteral("开票金额"), .width = 100, .tag = 1, .format = kAmount},
        {.field = QStringLiteral("BZ"), .title = QStringLiteral("备注"), .width = 160},
    });
    grid_->EnableFooterSums();
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_kpcx::openInvoice);
    // The popup comes after setColumns so that the saved column settings apply to the real
    // columns.
    menu_ = listPopup(this, grid_, QStringLiteral("开票信息"), QStringLiteral("frm_kpcx"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("开始日期"), this));
    top->addWidget(from_);
    top->addWidget(new QLabel(QStringLiteral("结束日期"), this));
    top->addWidget(to_);
    top->addWidget(new QLabel(QStringLiteral("单据类型"), this));
    top->addWidget(kind_);
    top->addWidget(findButton);
    top->addStretch();
    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("调阅单据"), this), &QPushButton::clicked, this, &Tfrm_kpcx::openInvoice);
    connect(cs::AddCommandButton(buttons, QStringLiteral("删单"), this), &QPushButton::clicked, this, &Tfrm_kpcx::deleteInvoice);
    connect(cs::AddCommandButton(buttons, QStringLiteral("关闭"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(900, 520);
    // The list is queried once during construction, so the screen opens already filled.
    find();
}

bool Tfrm_kpcx::sales() const { return kind_->currentData().toString() == QLatin1String("X"); }

void Tfrm_kpcx::find()
{
    cs::runCommand([this] {
        // A failed query leaves the previous rows and the grid unchanged.
        rows_ = cs::InvoiceList(Tdm::current(), sales(), from_->date(), to_->date());
        grid_->setDataSet(&rows_);
    });
}

void Tfrm_kpcx::openInvoice()
{
    const QString number = rows_.fieldValue(QStringLiteral("djbh")).toString();
    // An empty number means there is no current row.
    if (number.isEmpty())
        return;
    int id = 0;
    // An id of 0 means the number was not found as an invoice, so nothing opens.
    if (!cs::runCommand([&] { id = cs::InvoiceIdByNumber(Tdm::current(), number); }) || id == 0)
        return;
    // Each kind opens in its own screen, which saves it as that kind.
    const bool salesInvoice = rows_.fieldValue(QStringLiteral("lx")).toString() != QLatin1String("C");
    const int type = cs::code(salesInvoice ? cs::DocType::SalesInvoiceLine : cs::DocType::PurchaseInvoiceLine);
    // The list is reread only when OpenDocument reports true.
    if (cs::OpenDocument(type, id, QStringLiteral("修改")))
        find();
}

void Tfrm_kpcx::deleteInvoice()
{
    // Deletion uses the ID column, not the document number used when opening.
    const int id = rows_.fieldValue(QStringLiteral("ID")).toInt();
    if (id <= 0)
        return;
    // The right "发票查询.修改" is checked before any confirmation is asked.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("发票查询.修改")); }))
        return;
    cs::DeleteCurrentRow(grid_, rows_, QStringLiteral("删除当前记录吗"), [id] { cs::DeleteInvoice(Tdm::current(), id); });
}

// --- 未开票信息 / 进项发票汇总表 ------------------------------------------------

Tfrm_wkphz::Tfrm_wkphz(bool sales, QWidget* parent) : QDialog(parent), sales_(sales)
{
    // The flag picks the title, the caption of the amount column and the settings name, so one
    // class serves both menu entries.
    const QString title = sales ? QStringLiteral("未开票信息") : QStringLiteral("进项发票汇总表");
    setWindowTitle(title);
    search_ = new QLineEdit(this);
    // Enter in the search box runs the same query as the button.
    connect(search_, &QLineEdit::returnPressed, this, &Tfrm_wkphz::find);
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    connect(findButton, &QPushButton::clicked, this, &Tfrm_wkphz::find);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 90},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 200},
        {.field = QStringLiteral("sxje"),
         .title = sales ? QStringLiteral("销售金额") : QStringLiteral("进货金额"),
         .width = 110,
         .tag = 1,
         .format = kAmount},
        {.field = QStringLiteral("kpje"), .title = QStringLiteral("已票金额"), .width = 110, .tag = 1, .format = kAmount},
        {.field = QStringLiteral("wkpje"), .title = QStringLiteral("未开票金额"), .width = 110, .tag = 1, .format = kAmount},
    });
    grid_->EnableFooterSums();
    menu_ = listPopup(this, grid_, title, sales ? QStringLiteral("frm_wkpxx") : QStringLiteral("frm_jxfphz"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("单位编号或名称："), this));
    top->addWidget(search_);
    top->addWidget(findButton);
    top->addStretch();
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(760, 480);
    find();
}

void Tfrm_wkphz::find()
{
    cs::runCommand([this] {
        // The trimmed text is passed as the filter; an empty box is passed as an empty string.
        rows_ = cs::UninvoicedSummary(Tdm::current(), sales_, search_->text().trimmed());
        grid_->setDataSet(&rows_);
    });
}

// Hosted in a tab, closing hands the page back; shown alone, it closes.
template <class Screen> void closeScreen(Screen* screen, bool& closed, int result)
{
    // After the first call, further done calls do nothing.
    if (closed)
        return;
    closed = true;
    if (screen->isWindow())
        screen->QDialog::done(result);
    else
        cs::CloseHostedScreen(screen);
}

void Tfrm_kpcx::done(int result) { closeScreen(this, closed_, result); }

void Tfrm_wkphz::done(int result) { closeScreen(this, closed_, result); }

namespace cs {

void RegisterInvoiceListCommands()
{
    // The factories ignore the widget they are given, so the screens are created without a parent.
    RegisterCommand(QStringLiteral("发票查询"), [](QWidget*) -> QWidget* { return new Tfrm_kpcx; });
    RegisterCommand(QStringLiteral("销售开票汇总表"), [](QWidget*) -> QWidget* { return new Tfrm_wkphz(true); });
    RegisterCommand(QStringLiteral("进项发票汇总表"), [](QWidget*) -> QWidget* { return new Tfrm_wkphz(false); });
}

} // namespace cs
