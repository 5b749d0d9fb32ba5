// Screens: Tfrm_yfzkmx, Tfrm_fpyszkmx.
#include "ui/money/Tfrm_yfzkmx.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/document/OpenDocument.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/MoneyFormat.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {} // namespace

// Reads the documents ledger under the caption "应收应付账款明细表".
Tfrm_yfzkmx::Tfrm_yfzkmx(int partyId, bool supplier, QWidget* parent)
    : Tfrm_yfzkmx(cs::LedgerBook::Documents, partyId, supplier, QStringLiteral("应收应付账款明细表"), parent)
{}

// book_ picks the ledger that is read and whether a double click opens source documents.
Tfrm_yfzkmx::Tfrm_yfzkmx(cs::LedgerBook book, int partyId, bool supplier, const QString& caption, QWidget* parent)
    : QDialog(parent), book_(book), partyId_(partyId)
{
    setWindowTitle(caption);
    grid_ = new TGrid(this);
    QVector<GridColumn> columns = {
        {.field = QStringLiteral("DJBH"), .title = QStringLiteral("单据编号"), .width = 110},
        {.field = QStringLiteral("DJRQ"), .title = QStringLiteral("登记日期"), .width = 80},
        {.field = QStringLiteral("ZY"), .title = QStringLiteral("摘要"), .width = 180},
    };
    // Both sides use the same two fields, JSJE and ZJJE, but a supplier shows JSJE first as owed
    // and ZJJE as paid, while a customer shows them the other way round.
    if (supplier) {
        columns.push_back(
            {.field = QStringLiteral("JSJE"), .title = QStringLiteral("应付金额"), .width = 90, .format = cs::AmountFormat()});
        columns.push_back(
            {.field = QStringLiteral("ZJJE"), .title = QStringLiteral("已付金额"), .width = 90, .format = cs::AmountFormat()});
    } else {
        columns.push_back(
            {.field = QStringLiteral("ZJJE"), .title = QStringLiteral("应收金额"), .width = 90, .format = cs::AmountFormat()});
        columns.push_back(
            {.field = QStringLiteral("JSJE"), .title = QStringLiteral("已收金额"), .width = 90, .format = cs::AmountFormat()});
    }
    columns.push_back({.field = QStringLiteral("ye"), .title = QStringLiteral("余额"), .width = 100, .format = cs::AmountFormat()});
    grid_->setColumns(columns);

    // The detail computes the positions itself, so nothing is written here.
    rows_ = cs::PartyLedgerDetail(Tdm::current(), book_, partyId_);
    grid_->setDataSet(&rows_);
    // The cursor is set both in rows_ and in the view, so openSource reads the row the view
    // highlights; an empty ledger sets neither.
    if (rows_.recordCount() > 0) {
        const int last = rows_.recordCount() - 1;
        rows_.setCurrent(last);
        grid_->view()->setCurrentIndex(grid_->model()->index(last, 0));
    }
    // Only the documents ledger is wired to a double click; the invoices ledger opens nothing.
    if (book_ == cs::LedgerBook::Documents)
        connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_yfzkmx::openSource);

    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(720, 440);
}

QPushButton* Tfrm_yfzkmx::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_yfzkmx::openSource()
{
    // Kind and id come from the current row of rows_; if either is 0 or less, nothing opens.
    const int kind = rows_.fieldValue(QStringLiteral("DJLX")).toInt();
    const int id = rows_.fieldValue(QStringLiteral("DJID")).toInt();
    if (kind <= 0 || id <= 0)
        return;
    // Opens in mode "修改", as the pending list does.
    cs::OpenDocument(kind, id, QStringLiteral("修改"));
}

void Tfrm_yfzkmx::done(int result)
{
    // closed_ turns a second call into a no-op.
    if (closed_)
        return;
    closed_ = true;
    // A top-level window ends as a dialog; one embedded in a tab host is closed through
    // CloseHostedScreen.
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}

// The same screen over the invoices ledger, under the caption "应收应付账款明细".
Tfrm_fpyszkmx::Tfrm_fpyszkmx(int partyId, bool supplier, QWidget* parent)
    : Tfrm_yfzkmx(cs::LedgerBook::Invoices, partyId, supplier, QStringLiteral("应收应付账款明细"), parent)
{}
