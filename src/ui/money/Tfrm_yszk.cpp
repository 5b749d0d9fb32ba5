// Screens: Tfrm_yszk, Tfrm_fpyszk.
#include "ui/money/Tfrm_yszk.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/base/CellText.h"
#include "core/money/LedgerPrintData.h"
#include "core/base/NumberText.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/money/Tfrm_yfzkmx.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The parent code of the top level; currentParent returns it while no group has been opened, so
// the first load lists the parties directly below it.
const QString kTop = QStringLiteral("00000");
// Party codes nest five levels below the top.
constexpr int kMaxLevels = 5;

} // namespace

// The list over the ledger by documents, for the given kind, with double clicks opening groups.
Tfrm_yszk::Tfrm_yszk(const QString& kind, QWidget* parent) : Tfrm_yszk(cs::LedgerBook::Documents, kind, true, parent) {}

// build has to run before load, because load hands parties_ to grid_, which build creates. The
// totals are read after the list, so a failing list read throws out of the constructor before any
// total is queried.
Tfrm_yszk::Tfrm_yszk(cs::LedgerBook book, const QString& kind, bool drill, QWidget* parent)
    : QDialog(parent), book_(book), kind_(kind), drill_(drill)
{
    // Only the ledger by documents is titled "账款明细"; the invoice list is titled "应收应付账款".
    setWindowTitle(book == cs::LedgerBook::Documents ? QStringLiteral("账款明细") : QStringLiteral("应收应付账款"));
    build();
    load();
    // The totals are those of the ledger by documents, so the list by
    // invoices does not show them.
    if (book_ == cs::LedgerBook::Invoices)
        return;
    // The status line shows both company totals whatever the kind or the level shown, formatted
    // like the amount columns.
    Tdm& dm = Tdm::current();
    status_->setText(QStringLiteral("应付账款余额：") + cs::CellText(cs::PayableTotal(dm), cs::AmountFormat()) + QStringLiteral(" ; ")
                     + QStringLiteral("应收账款余额：") + cs::CellText(cs::ReceivableTotal(dm), cs::AmountFormat()));
}

void Tfrm_yszk::build()
{
    grid_ = new TGrid(this);
    QVector<GridColumn> columns = {
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("ID"), .title = QStringLiteral("ID"), .width = 40},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 180},
        {.field = QStringLiteral("dw_lxr"), .title = QStringLiteral("联系人"), .width = 70},
        {.field = QStringLiteral("dw_lxdh"), .title = QStringLiteral("联系电话"), .width = 100},
    };
    // The tax status column exists only for the ledger by documents; the invoice list leaves it
    // out.
    if (book_ == cs::LedgerBook::Documents)
        columns.push_back({.field = QStringLiteral("dw_hsf"), .title = QStringLiteral("含税状态"), .width = 60});
    columns.push_back(
        {.field = QStringLiteral("ysje"), .title = QStringLiteral("应收金额"), .width = 100, .tag = 1, .format = cs::AmountFormat()});
    columns.push_back(
        {.field = QStringLiteral("yfje"), .title = QStringLiteral("应付金额"), .width = 100, .tag = 1, .format = cs::AmountFormat()});
    grid_->setColumns(columns);
    grid_->EnableFooterSums();
    // The view's row goes straight to openLevel. openLevel ignores rows out of range and rows that
    // are not groups, and ignores every row when drilling is off.
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) { openLevel(index.row()); });

    menu_ = new QMenu(this);
    connect(menu_->addAction(QStringLiteral("打印")), &QAction::triggered, this, &Tfrm_yszk::print);
    // The design command and print use the same template and the same printData, so a layout
    // edited here is the one "打印" prints.
    connect(menu_->addAction(QStringLiteral("打印设计")), &QAction::triggered, this,
            [this] { cs::runCommand([this] { cs::DesignTemplate(this, QStringLiteral("应收账款汇总表.rmf"), printData()); }); });
    connect(menu_->addAction(QStringLiteral("导出EXCEL")), &QAction::triggered, this, [this] { exportExcel(); });
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates and is mapped to the screen before the menu
    // pops up there.
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->view()->viewport()->mapToGlobal(at)); });

    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("明细账"), this), &QPushButton::clicked, this, &Tfrm_yszk::openDetail);
    connect(cs::AddCommandButton(buttons, QStringLiteral("返回"), this), &QPushButton::clicked, this, &Tfrm_yszk::goBack);
    buttons->addStretch();

    status_ = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(status_);
    resize(820, 480);
}

// Replaces parties_ with the summary of the children of currentParent() for this book and kind,
// then points the grid at the new rows. A throwing read leaves parties_ as it was.
void Tfrm_yszk::load()
{
    parties_ = cs::LedgerSummary(Tdm::current(), book_, currentParent(), kind_);
    grid_->setDataSet(&parties_);
}

// The code of the last group opened, or kTop while none is open.
QString Tfrm_yszk::currentParent() const { return levels_.isEmpty() ? kTop : levels_.last(); }

int Tfrm_yszk::currentPartyId() const { return parties_.fieldValue(QStringLiteral("ID")).toInt(); }

// For the ledger by documents, any kind other than "G" gets the receivable title, including the
// empty kind.
QString Tfrm_yszk::printTitle() const
{
    if (book_ == cs::LedgerBook::Invoices)
        return QStringLiteral("应收应付账款");
    return kind_ == QLatin1String("G") ? QStringLiteral("应付账款汇总表") : QStringLiteral("应收账款汇总表");
}

QPushButton* Tfrm_yszk::button(const QString& text) const { return cs::FindCommandButton(this, text); }

// The first menu action whose text matches exactly, or nullptr when there is none.
QAction* Tfrm_yszk::menuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Only a row whose dw_SFXJ trims to "*" counts as a group. Its dw_bcbm code is pushed before load,
// because load reads currentParent(). If the read fails, the code is popped again, so levels_
// still matches the rows shown. Example: levels_ is empty and a group "00001" is double clicked,
// so levels_ becomes ["00001"] and its children are listed; on a failing read levels_ is empty
// again.
void Tfrm_yszk::openLevel(int row)
{
    if (!drill_ || row < 0 || row >= parties_.recordCount())
        return;
    if (parties_.value(row, QStringLiteral("dw_SFXJ")).toString().trimmed() != QLatin1String("*"))
        return;
    // With five levels open, a double click on a further group does nothing.
    if (levels_.size() >= kMaxLevels)
        return;
    const QString code = parties_.value(row, QStringLiteral("dw_bcbm")).toString().trimmed();
    levels_.push_back(code);
    if (!cs::runCommand([this] { load(); }))
        levels_.pop_back();
}

// When drilling is off, or the top level is shown, "返回" closes through reject, which ends in done.
void Tfrm_yszk::goBack()
{
    if (!drill_ || levels_.isEmpty()) {
        reject();
        return;
    }
    // The code of the group being left is looked up in the reloaded parent level, so the user
    // lands on that group again.
    const QString left = levels_.takeLast();
    cs::runCommand([&] {
        load();
        if (const int row = parties_.locate(QStringLiteral("dw_bcbm"), left); row >= 0) {
            parties_.setCurrent(row);
            grid_->refresh();
        }
    });
}

// A row without a positive ID does nothing. Whether the party is a supplier comes from the row's
// dw_lx, not from kind_. This lets the invoice list, which shows both kinds, open each row with
// its own kind.
void Tfrm_yszk::openDetail()
{
    const int id = currentPartyId();
    if (id <= 0)
        return;
    const bool supplier = parties_.fieldValue(QStringLiteral("dw_lx")).toString().trimmed() == QLatin1String("G");
    showDetail(id, supplier);
}

void Tfrm_yszk::showDetail(int partyId, bool supplier)
{
    // Hosted in a tab, the detail takes a tab of its own; over a modal list
    // it has to be modal too, or it would wait behind the list.
    QTabWidget* pages = cs::CommandPages();
    // The detail goes into a tab only when this screen is hosted rather than a window, and a
    // command tab widget exists. In a tab it gets no parent; modally it is parented to this list.
    const bool inTab = !isWindow() && pages;
    std::unique_ptr<Tfrm_yfzkmx> detail;
    if (!cs::runCommand([&] { detail = std::make_unique<Tfrm_yfzkmx>(partyId, supplier, inTab ? nullptr : this); }))
        return;
    if (!inTab) {
        detail->exec();
        return;
    }
    // The unique_ptr gives up the detail only after OpenInTab succeeded. If OpenInTab fails, the
    // detail is deleted when the pointer goes out of scope.
    if (cs::runCommand([&] { cs::OpenInTab(detail.get(), pages, QStringLiteral("应收账款明细表")); }))
        detail.release();
}

cs::PrintData Tfrm_yszk::printData() const
{
    // The rows as listed: the level shown and the kind filter.
    return cs::LedgerPrintData(Tdm::current(), parties_,
                               {{QStringLiteral("标题"), printTitle()}, {QStringLiteral("打印日期"), TWEXTOOL(Tdm::current()).ServerDate()}});
}

void Tfrm_yszk::print()
{
    cs::runCommand([this] { cs::PrintWithTemplate(this, QStringLiteral("应收账款汇总表.rmf"), printData()); });
}

bool Tfrm_yszk::exportExcel() { return ExportGridToExcel(grid_); }

void Tfrm_yszk::done(int result)
{
    // closed_ makes any second call a no-op. A top-level window finishes through QDialog::done; a
    // screen hosted in a tab asks the host to close it.
    if (closed_)
        return;
    closed_ = true;
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}

// Both kinds over the ledger by invoices, with drilling off. A double click then does nothing, and
// "返回" closes at once.
Tfrm_fpyszk::Tfrm_fpyszk(QWidget* parent) : Tfrm_yszk(cs::LedgerBook::Invoices, QString(), false, parent) {}

void Tfrm_fpyszk::showDetail(int partyId, bool supplier)
{
    // The invoice detail is always modal and parented to this list; a failing construction shows
    // nothing.
    std::unique_ptr<Tfrm_fpyszkmx> detail;
    if (cs::runCommand([&] { detail = std::make_unique<Tfrm_fpyszkmx>(partyId, supplier, this); }))
        detail->exec();
}
