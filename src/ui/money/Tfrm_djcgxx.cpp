/*
 * Lists the current operator's pending documents and lets each be opened, posted or deleted.
 * reload fills rows_ from PendingDocumentsSql with the operator's autoid, or 0 when there is no
 * operator, and binds it to the grid. edit, post and remove all work on the current row of rows_,
 * reading its djlx as the kind and its id. Posting and deleting first pass requireKindRight for
 * that kind; afterwards the list is reloaded or the row dropped locally. done closes once only,
 * either as a dialog or as a hosted screen.
 */
#include "ui/money/Tfrm_djcgxx.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/inventory/PendingDocuments.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/frame/TWEXTOOL.h"
#include "ui/document/OpenDocument.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The caption of every notice this screen shows.
const QString kCaption = QStringLiteral("提示");
}

Tfrm_djcgxx::Tfrm_djcgxx(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("业务草稿"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("djbh"), .title = QStringLiteral("单据编号"), .width = 130},
        {.field = QStringLiteral("djlx_mc"), .title = QStringLiteral("单据类型"), .width = 90},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 160},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("登记日期"), .width = 90},
        {.field = QStringLiteral("bz"), .title = QStringLiteral("备注"), .width = 200},
    });
    reload();
    auto* buttons = new QVBoxLayout;
    // The "过账.&E" button and a double click both call edit, while "审核" calls post.
    connect(cs::AddCommandButton(buttons, QStringLiteral("过账.&E"), this), &QPushButton::clicked, this, &Tfrm_djcgxx::edit);
    connect(cs::AddCommandButton(buttons, QStringLiteral("审核"), this), &QPushButton::clicked, this, &Tfrm_djcgxx::post);
    connect(cs::AddCommandButton(buttons, QStringLiteral("删除"), this), &QPushButton::clicked, this, &Tfrm_djcgxx::remove);
    buttons->addSpacing(12);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_djcgxx::edit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(860, 480);
}

QPushButton* Tfrm_djcgxx::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_djcgxx::reload()
{
    // With no operator the list is asked for with 0.
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    TWEXTOOL(Tdm::current()).OpenSql(rows_, cs::PendingDocumentsSql(), cs::PendingDocumentsParams(op ? op->autoid() : 0));
    grid_->setDataSet(&rows_);
}

bool Tfrm_djcgxx::requireKindRight(int kind)
{
    // An empty right code means the kind needs no right; otherwise the operator must hold it, and
    // with no operator the kind is refused.
    const QString right = cs::PendingRightCode(kind);
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    if (right.isEmpty() || (op && op->right(right)))
        return true;
    cs::messages().info(cs::MissingRightMessage(right), kCaption);
    return false;
}

void Tfrm_djcgxx::edit()
{
    // Unlike remove and post, which return silently on an empty list or no current row, edit tells
    // the operator why nothing happens.
    if (rows_.recordCount() == 0 || rows_.current() < 0) {
        cs::messages().info(QStringLiteral("没有要编辑的单据"), kCaption);
        return;
    }
    // The id is read before opening, because the reload below replaces rows_ and the cursor would
    // be lost.
    const int id = rows_.fieldValue(QStringLiteral("id")).toInt();
    // After the document screen returns, the list is reloaded to show what the database now holds,
    // then the cursor is moved back to the same id.
    cs::OpenDocument(rows_.fieldValue(QStringLiteral("djlx")).toInt(), id, QStringLiteral("修改"));
    cs::runCommand([&] {
        reload();
        cs::SelectRowByKey(grid_, rows_, QStringLiteral("id"), id);
    });
}

void Tfrm_djcgxx::remove()
{
    if (rows_.recordCount() == 0 || rows_.current() < 0)
        return;
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    // Only level 1 of "jylcck" blocks deleting; any other level, or no operator at all, goes on.
    if (op && op->level(QStringLiteral("jylcck")) == 1) {
        cs::messages().info(QStringLiteral("无此权限"), kCaption);
        return;
    }
    // The question comes before the kind's right is checked, so a refusal can follow a confirmed
    // question.
    if (!cs::messages().question(QStringLiteral("删除当前记录吗?"), kCaption))
        return;
    const int kind = rows_.fieldValue(QStringLiteral("djlx")).toInt();
    const int id = rows_.fieldValue(QStringLiteral("id")).toInt();
    if (!requireKindRight(kind))
        return;
    // If the delete fails, runCommand handles it and the row stays in the list.
    if (!cs::runCommand([&] { cs::DeletePendingDocument(Tdm::current(), kind, id); }))
        return;
    // The deleted row is dropped locally rather than reloading the list, then the grid is redrawn.
    rows_.removeRow(rows_.current());
    grid_->refresh();
    // Only receipts, payments and transfers get the success notice; other kinds are deleted
    // without one.
    if (kind == cs::code(cs::DocType::Receipt) || kind == cs::code(cs::DocType::Payment) || kind == cs::code(cs::DocType::Transfer))
        cs::messages().info(QStringLiteral("删除成功!!!"), kCaption);
}

void Tfrm_djcgxx::post()
{
    if (rows_.recordCount() == 0 || rows_.current() < 0)
        return;
    const int kind = rows_.fieldValue(QStringLiteral("djlx")).toInt();
    const int id = rows_.fieldValue(QStringLiteral("id")).toInt();
    // A kind that PendingPostable rejects is skipped without any notice.
    if (!requireKindRight(kind) || !cs::PendingPostable(kind))
        return;
    if (!cs::runCommand([&] { cs::PostPendingDocument(Tdm::current(), kind, id); }))
        return;
    cs::messages().info(QStringLiteral("处理成功"), kCaption);
    // The list is reloaded after posting so it matches the database.
    cs::runCommand([&] { reload(); });
}

void Tfrm_djcgxx::done(int result)
{
    // closed_ makes a second call a no-op, so the screen is closed only once.
    if (closed_)
        return;
    closed_ = true;
    // As a top-level window it ends like a dialog; embedded in a tab host it is closed through
    // CloseHostedScreen.
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}
