/*
 * Edits one transfer document between two money accounts: number, date, the paying and receiving
 * accounts, amount, remark and a read-only maker. The caller fills it with startNew, which takes a
 * fresh header from PrepareNewDocument and sets id_ to 0, or with openDocument, which loads a
 * saved transfer and its id. setViewMode can then disable saving. save turns the fields into a
 * TransferDraft, where id_ tells a new document from an existing one, passes it to SaveTransfer,
 * reloads what was saved and closes with OK.
 */
#include "ui/money/Tfrm_txgl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/system/NewDocument.h"
#include "core/inventory/DocumentEntry.h"
#include "core/money/Transfers.h"
#include "core/system/CommandRights.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>

Tfrm_txgl::Tfrm_txgl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("提现或转账"));
    // The account list is read once, here, and fills both boxes; accounts added later appear only
    // in a new screen.
    accounts_ = cs::MoneyAccounts(Tdm::current());
    number_ = new QLineEdit(this);
    number_->setMaxLength(20);
    date_ = new QDateEdit(this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    from_ = new QComboBox(this);
    to_ = new QComboBox(this);
    for (QComboBox* box : {from_, to_}) {
        // A blank first entry carrying 0 stands for no account, and its 0 is what save sends.
        box->addItem(QString(), 0);
        for (int r = 0; r < accounts_.recordCount(); ++r)
            box->addItem(accounts_.value(r, QStringLiteral("zk_mc")).toString(), accounts_.value(r, QStringLiteral("id")));
    }
    amount_ = new QLineEdit(this);
    remark_ = new QLineEdit(this);
    remark_->setMaxLength(100);
    maker_ = new QLineEdit(this);
    maker_->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("单据编号："), number_);
    form->addRow(QStringLiteral("登记日期："), date_);
    form->addRow(QStringLiteral("付款账户："), from_);
    form->addRow(QStringLiteral("收款账户："), to_);
    form->addRow(QStringLiteral("金额："), amount_);
    form->addRow(QStringLiteral("备注："), remark_);
    form->addRow(QStringLiteral("制单员："), maker_);
    auto* row = new QHBoxLayout;
    // The captions in this table are how button() finds the buttons later, so they must stay
    // distinct and match the lookups below.
    const std::pair<QString, std::function<void()>> commands[] = {
        {QStringLiteral("保存"), [this] { save(false); }},
        {QStringLiteral("保存过账"), [this] { save(true); }},
        {QStringLiteral("关闭"), [this] { reject(); }},
    };
    row->addStretch();
    for (const auto& [text, run] : commands) {
        auto* b = new QPushButton(text, this);
        // Without this, Enter pressed in a line edit would trigger a dialog button such as save.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        row->addWidget(b);
    }
    // Found by its caption, so this string must match the table entry above.
    button(QStringLiteral("保存过账"))->setShortcut(QKeySequence(Qt::Key_F9));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
    resize(420, 300);
}

QPushButton* Tfrm_txgl::button(const QString& text) const
{
    // Searches all child buttons for an exact caption match, returning the first found or nullptr.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void Tfrm_txgl::startNew()
{
    const cs::NewDocumentHeader fresh = cs::PrepareNewDocument(Tdm::current(), cs::DocumentKind::Transfer);
    // Only the number, date and maker are set; amount, accounts and remark keep what they already
    // hold.
    id_ = 0;
    number_->setText(fresh.number);
    date_->setDate(fresh.date);
    maker_->setText(fresh.maker);
}

void Tfrm_txgl::openDocument(int id)
{
    const cs::TransferDraft d = cs::LoadTransfer(Tdm::current(), id);
    id_ = d.id;
    number_->setText(d.number);
    date_->setDate(d.date);
    maker_->setText(d.maker);
    remark_->setText(d.remark);
    // Shown with two decimals, so an amount of 1500 reads "1500.00".
    amount_->setText(QString::number(d.amount, 'f', 2));
    // findData gives -1 for an account not in the list, which max turns into the blank entry at 0.
    from_->setCurrentIndex(std::max(0, from_->findData(d.fromAccount)));
    to_->setCurrentIndex(std::max(0, to_->findData(d.toAccount)));
}

void Tfrm_txgl::setViewMode(bool view)
{
    button(QStringLiteral("保存"))->setEnabled(!view);
    button(QStringLiteral("保存过账"))->setEnabled(!view);
}

bool Tfrm_txgl::save(bool post)
{
    // Checking the enabled state of "保存" means view mode also stops saving through F9 or a direct
    // call; the command right is checked only after that.
    if (!button(QStringLiteral("保存"))->isEnabled()
        || !cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("提现或转账.修改")); }))
        return false;
    cs::TransferDraft d;
    d.id = id_;
    d.number = number_->text().trimmed();
    d.date = date_->date();
    d.maker = maker_->text();
    d.remark = remark_->text();
    bool ok = true;
    const QString amount = amount_->text().trimmed();
    d.amount = amount.isEmpty() ? 0 : amount.toDouble(&ok);
    if (!ok)
        d.amount = std::numeric_limits<double>::quiet_NaN();
    d.fromAccount = from_->currentData().toInt();
    d.toAccount = to_->currentData().toInt();
    int id = 0;
    // SaveTransfer returns the saved id; if it fails the screen stays open with the entries
    // untouched.
    if (!cs::runCommand([&] { id = cs::SaveTransfer(Tdm::current(), d, post); }))
        return false;
    // Whether this reload succeeds or not, the notice and the closing below still follow.
    cs::runCommand([&] { openDocument(id); });
    cs::messages().info(post ? QStringLiteral("保存过账成功!!!") : QStringLiteral("保存成功!!!"), QStringLiteral("提示"));
    // The screen closes with OK after every successful save, posted or not.
    accept();
    return true;
}
