// Screens: Tfrm_wldzd, Tfrm_cgdzd.
#include "ui/money/StatementScreen.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/LedgerPrintData.h"
#include "core/money/StatementParties.h"
#include "core/money/Statements.h"
#include "core/parties/Parties.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/parties/RegisterParty.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A plain text column of the given width, with no footer sum and no format; the title is read as
// UTF-8 so the Chinese captions come through, the field name as Latin-1.
GridColumn text(const char* field, const char* title, int width)
{
    return {.field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width};
}
// A quantity or amount of the row itself, summed in the footer.
// Quantities (fields ending in "sl") show their own decimals, money the amount mask's.
GridColumn summed(const char* field, const char* title)
{
    const QString name = QString::fromLatin1(field);
    // Every column built here has width 80 and tag 1; running() leaves tag at its default, so it
    // is tag 1 that marks the columns the footer adds up.
    return {.field = name,
            .title = QString::fromUtf8(title),
            .width = 80,
            .tag = 1,
            .format = name.endsWith(QLatin1String("sl")) ? QStringLiteral("0.####") : cs::AmountFormat()};
}
// A running amount: a footer sum of it would mean nothing.
GridColumn running(const char* field, const char* title)
{
    return {.field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = 90, .format = cs::AmountFormat()};
}

QVector<GridColumn> salesColumns()
{
    // A unit price borrows the width and format of summed() but drops tag back to 0, because a sum
    // of prices over the rows is no total.
    GridColumn price = summed("fhdj", "发货|单价");
    price.tag = 0;
    GridColumn returnPrice = summed("thdj", "退货|单价");
    returnPrice.tag = 0;
    // The columns appear in this order; each running column sits right after the amount it runs
    // on, wskje1 after skje and wkpje1 after kpje.
    return {text("djrq", "登记日期", 80),
            text("zysm", "摘要说明", 140),
            text("wp_mc", "物品名称", 120),
            text("wp_xh", "型号", 70),
            text("wp_jldw", "计量单位", 60),
            summed("fhsl", "发货|数量"),
            price,
            summed("fhje", "发货|金额"),
            summed("thsl", "退货|数量"),
            returnPrice,
            summed("thje", "退货|金额"),
            summed("skje", "收款金额"),
            running("wskje1", "未收款金额"),
            summed("kpje", "开票金额"),
            running("wkpje1", "未开票金额")};
}

QVector<GridColumn> purchaseColumns()
{
    // The purchase statement has no model or unit price columns but shows wp_no, and its running
    // columns follow fkje and kpje.
    return {text("djrq", "登记日期", 80),    text("zysm", "摘要说明", 140), text("wp_no", "物品编号", 90),   text("wp_mc", "物品名称", 120),
            text("wp_jldw", "计量单位", 60), summed("cgrksl", "采购|数量"), summed("cgrkje", "采购|金额"),   summed("cgthsl", "退货|数量"),
            summed("cgthje", "退货|金额"),   summed("fkje", "付款金额"),    running("wfkje1", "未付款金额"), summed("kpje", "开票金额"),
            running("wkpje1", "未开票金额")};
}

} // namespace

// sales_ is fixed here and decides the window title, the column set, the party kind searched and
// the statement and template used later.
StatementScreen::StatementScreen(bool sales, QWidget* parent) : QWidget(parent), sales_(sales)
{
    setWindowTitle(sales ? QStringLiteral("往来对账单管理") : QStringLiteral("采购往来对账单管理"));

    partyEdit_ = new QLineEdit(this);
    // Typing in the box drops the chosen id, so a name edited by hand is never queried under the
    // old party; query refuses until a party is picked again.
    connect(partyEdit_, &QLineEdit::textEdited, this, [this] { partyId_ = 0; });
    // Enter searches the typed name as on the documents: one match is taken at once.
    connect(partyEdit_, &QLineEdit::returnPressed, this, [this] {
        // Enter searches only when no party is held, so pressing it on a party already chosen just
        // moves on to the start date.
        if (partyId_ <= 0)
            pickParty();
        // partyId_ is positive here only if the search found one match or the pick dialog returned
        // one; otherwise the focus stays in the party box.
        if (partyId_ > 0)
            from_->setFocus();
    });
    auto* pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    connect(pick, &QToolButton::clicked, this, &StatementScreen::pickParty);
    // The default period runs from the first day of the server's current month to the server date,
    // so the local clock plays no part.
    const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
    from_ = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    to_ = new QDateEdit(today, this);
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("单位名称："), this));
    header->addWidget(partyEdit_, 1);
    header->addWidget(pick);
    header->addWidget(new QLabel(QStringLiteral("开始日期："), this));
    header->addWidget(from_);
    header->addWidget(new QLabel(QStringLiteral("到"), this));
    header->addWidget(to_);
    auto* buttons = new QHBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("查询"), this), &QPushButton::clicked, this, &StatementScreen::query);
    connect(cs::AddCommandButton(buttons, QStringLiteral("打印"), this), &QPushButton::clicked, this, &StatementScreen::print);
    connect(cs::AddCommandButton(buttons, QStringLiteral("打印设计"), this), &QPushButton::clicked, this, &StatementScreen::design);
    // exportExcel returns a bool, so it is wrapped in a lambda that ignores the result.
    connect(cs::AddCommandButton(buttons, QStringLiteral("导出EXCEL"), this), &QPushButton::clicked, this, [this] { exportExcel(); });
    connect(cs::AddCommandButton(buttons, QStringLiteral("关闭"), this), &QPushButton::clicked, this, &QWidget::close);
    header->addLayout(buttons);

    grid_ = new TGrid(this);
    grid_->setColumns(sales ? salesColumns() : purchaseColumns());
    grid_->EnableFooterSums();
    // The grid is handed the address of rows_; query assigns new content to rows_ and hands the
    // same address over again so the grid shows it.
    grid_->setDataSet(&rows_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grid_, 1);
    resize(1000, 560);
}

// Finds a command button by its caption through FindCommandButton.
QPushButton* StatementScreen::button(const QString& text) const { return cs::FindCommandButton(this, text); }

// Takes id and name as given, with no lookup; setText does not emit textEdited, so the id set here
// is not cleared by the handler above.
void StatementScreen::setParty(int partyId, const QString& name)
{
    partyId_ = partyId;
    partyEdit_->setText(name);
}

void StatementScreen::pickParty()
{
    // "K" is passed for customers and "G" for suppliers, both to the search and to RegisterParty.
    const QString kind = sales_ ? QStringLiteral("K") : QStringLiteral("G");
    QVector<cs::PartyMatch> found;
    // When runCommand reports failure the search gives nothing and the party stays as it was.
    if (!cs::runCommand([&] { found = cs::FindStatementParties(Tdm::current(), kind, partyEdit_->text()); }))
        return;
    // Only exactly one match is taken at once; no match or several matches fall through to the
    // pick dialog.
    if (found.size() == 1) {
        setParty(found.front().id, found.front().name);
        return;
    }
    const int id = RegisterParty(kind, this);
    // A result of 0 or less from the dialog means no party was chosen, and the box keeps its text.
    if (id <= 0)
        return;
    // The name shown is read from the party card by id, not taken from the typed text.
    cs::runCommand([&] { setParty(id, cs::ReadPartyCard(Tdm::current(), id).name); });
}

void StatementScreen::query()
{
    cs::runCommand([this] {
        // The missing party is reported first, then cs::Abort is thrown to leave the command
        // before any query runs.
        if (partyId_ <= 0) {
            cs::messages().info(QStringLiteral("单位名称没有选择"), QStringLiteral("提示"));
            throw cs::Abort();
        }
        Tdm& dm = Tdm::current();
        // The statement replaces rows_ whole; the period is taken from the two date boxes as they
        // stand.
        rows_ = sales_ ? cs::SalesStatement(dm, partyId_, from_->date(), to_->date())
                       : cs::PurchaseStatement(dm, partyId_, from_->date(), to_->date());
        grid_->setDataSet(&rows_);
    });
}

QString StatementScreen::printTitle() const
{
    // Built from the party box text and the two dates in yyyy-MM-dd, joined by two spaces and " 到
    // ", so it shows whatever the box holds at print time.
    return (sales_ ? QStringLiteral("往来账款对账单") : QStringLiteral("采购往来对账单")) + QStringLiteral("  ") + partyEdit_->text()
        + QStringLiteral("  ") + from_->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 到 ")
        + to_->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString StatementScreen::templateName() const
{
    // Each kind has its own template file; print and design both use this name.
    return sales_ ? QStringLiteral("往来账款对账单销售.rmf") : QStringLiteral("采购往来对账单.rmf");
}

cs::PrintData StatementScreen::printData() const
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    // The rows are those of the last query, while the three header values are read from the
    // widgets now, so editing the box or dates after a query changes the header but not the rows.
    return cs::LedgerPrintData(Tdm::current(), rows_,
                               {{QStringLiteral("单位名称"), partyEdit_->text()},
                                {QStringLiteral("开始日期"), from_->date().toString(format)},
                                {QStringLiteral("结束日期"), to_->date().toString(format)}});
}

void StatementScreen::print()
{
    // Any failure while printing is left to runCommand to handle.
    cs::runCommand([this] { cs::PrintWithTemplate(this, templateName(), printData()); });
}

void StatementScreen::design()
{
    // The designer gets the same template name and data as printing, so the preview shows this
    // statement.
    cs::runCommand([this] { cs::DesignTemplate(this, templateName(), printData()); });
}

// Exports the grid through ExportGridToExcel and returns its result.
bool StatementScreen::exportExcel() { return ExportGridToExcel(grid_); }
