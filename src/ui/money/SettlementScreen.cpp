// Screens: Tfrm_skd, Tfrm_fkd.
#include "ui/money/SettlementScreen.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/system/NewDocument.h"
#include "core/money/PartyBalances.h"
#include "core/inventory/DocumentEntry.h"
#include "core/money/SettlementPrint.h"
#include "core/system/CommandRights.h"
#include "core/system/Session.h"
#include "ui/parties/RegisterParty.h"
#include "ui/widgets/DataSetModel.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/TGrid.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace cs {
namespace {

// The line model's columns in order; every appended row gives its four values in this order, and
// kAccountColumn is the position of zk_mc.
const QStringList kLineFields = {QStringLiteral("sub_zkid"), QStringLiteral("zk_mc"), QStringLiteral("sub_sfje"), QStringLiteral("sub_bz")};
constexpr int kAccountColumn = 1;

// The account cell offers the account names as it is typed.
class AccountDelegate : public QStyledItemDelegate {
public:
    // The names are copied once, so accounts added while the screen is open are not offered.
    AccountDelegate(QStringList names, QObject* parent) : QStyledItemDelegate(parent), names_(std::move(names)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        auto* completer = new QCompleter(names_, edit);
        // Matching on any part of a name, as accountTyped also accepts a part that fits one
        // account.
        completer->setFilterMode(Qt::MatchContains);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        edit->setCompleter(completer);
        return edit;
    }

private:
    QStringList names_;
};

} // namespace

SettlementScreen::SettlementScreen(const SettlementSetup& setup, QWidget* parent)
    : DocumentFrame({.settingsName = setup.settingsName,
                     .savedMessage = setup.savedMessage,
                     .postedMessage = setup.postedMessage,
                     .closeQuestion = QStringLiteral("还没保存，是否关闭"),
                     .closeAfterSave = setup.closeAfterSave},
                    parent),
      setup_(setup)
{
    setWindowTitle(setup_.title);
    // Loaded before the grid is built, because buildGrid takes the account names from it for the
    // completer.
    accounts_ = MoneyAccounts(Tdm::current());
    auto* layout = new QVBoxLayout(this);
    addHeading(layout, setup_.title);
    buildHeader(layout);
    buildGrid(layout);
    auto* commands = new QHBoxLayout;
    buildCommands(commands);
    layout->addLayout(commands);
    resize(860, 520);

    // The list the popup pages through, taken once and positioned after its end.
    QVector<int> ids;
    // If the query fails, ids stays empty and paging starts with no documents.
    runCommand([&] { ids = SettlementIds(Tdm::current(), setup_.kind); });
    setPages(ids);
}

void SettlementScreen::buildHeader(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    number_ = new QLineEdit(this);
    number_->setMaxLength(20);
    date_ = new QDateEdit(this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    partyEdit_ = new QLineEdit(this);
    auto* partyButton = new QPushButton(QStringLiteral("..."), this);
    partyButton->setFixedWidth(28);
    partyButton->setFocusPolicy(Qt::NoFocus);
    // The button itself is not disabled in view mode, so the click checks viewMode_.
    connect(partyButton, &QPushButton::clicked, this, [this] {
        if (!viewMode_)
            pickParty();
    });
    auto* partyBox = new QHBoxLayout;
    partyBox->addWidget(partyEdit_);
    partyBox->addWidget(partyButton);
    balance_ = new QLabel(this);
    remark_ = new QLineEdit(this);
    remark_->setMaxLength(50);
    maker_ = new QLineEdit(this);
    maker_->setReadOnly(true);
    maker_->setFocusPolicy(Qt::NoFocus);

    grid->addWidget(new QLabel(QStringLiteral("单据编号："), this), 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("日期："), this), 0, 2);
    grid->addWidget(date_, 0, 3);
    // Without showsState, state_ stays null, and showDraft checks for that.
    if (setup_.showsState) {
        state_ = new QLabel(this);
        QFont f = state_->font();
        f.setBold(true);
        state_->setFont(f);
        grid->addWidget(state_, 0, 4);
    }
    grid->addWidget(new QLabel(QStringLiteral("单位名称："), this), 1, 0);
    grid->addLayout(partyBox, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("余额："), this), 1, 4);
    grid->addWidget(balance_, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("备注："), this), 2, 0);
    grid->addWidget(remark_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("制单人："), this), 2, 4);
    grid->addWidget(maker_, 2, 5);
    // headerChain_ is the Enter order: eventFilter moves focus to the next entry, and from the
    // last one into the grid.
    headerChain_ << number_ << date_ << partyEdit_ << remark_;
    // The discount joins the chain last, so on the payment screen Enter from the discount, not the
    // remark, goes into the grid.
    if (setup_.hasDiscount) {
        discount_ = new QLineEdit(this);
        grid->addWidget(new QLabel(QStringLiteral("优惠金额："), this), 3, 0);
        grid->addWidget(discount_, 3, 1);
        headerChain_ << discount_;
    }
    if (setup_.hasReceiptType) {
        // Both are kept with the receipt only; the Enter flow passes them by.
        receiptType_ = new QComboBox(this);
        // Item 0 is empty, so a document without a type shows blank; showDraft treats items beyond
        // these three as temporary.
        receiptType_->addItems({QString(), QStringLiteral("开票收款"), QStringLiteral("未开票收款")});
        advance_ = new QCheckBox(QStringLiteral("预存款"), this);
        grid->addWidget(new QLabel(QStringLiteral("收款类型："), this), 3, 0);
        grid->addWidget(receiptType_, 3, 1);
        grid->addWidget(advance_, 3, 2);
        // activated and clicked are emitted only by the user, so showDraft setting these controls
        // does not mark the draft modified.
        connect(receiptType_, &QComboBox::activated, this, [this] { modified_ = true; });
        connect(advance_, &QCheckBox::clicked, this, [this] { modified_ = true; });
    }
    layout->addLayout(grid);
    for (QWidget* w : headerChain_)
        w->installEventFilter(this);
    // textEdited, unlike textChanged, is not emitted by setText, so putting a document on screen
    // leaves modified_ as it is.
    for (QLineEdit* e : {number_, remark_, partyEdit_})
        connect(e, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    if (discount_)
        connect(discount_, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void SettlementScreen::buildGrid(QVBoxLayout* layout)
{
    grid_ = new TGrid(this);
    lines_.setFields(kLineFields);
    grid_->setColumns({
        {.field = QStringLiteral("sub_zkid"), .title = QStringLiteral("ID"), .visible = false},
        {.field = QStringLiteral("zk_mc"), .title = QStringLiteral("账户名称"), .width = 180, .readOnly = false},
        {.field = QStringLiteral("sub_sfje"),
         .title = setup_.amountTitle,
         .width = 120,
         .tag = 1,
         .readOnly = false,
         .format = QStringLiteral("0.00")},
        {.field = QStringLiteral("sub_bz"), .title = QStringLiteral("备注"), .width = 260, .readOnly = false},
    });
    grid_->EnableFooterSums();
    grid_->setDataSet(&lines_);
    QStringList names;
    for (int r = 0; r < accounts_.recordCount(); ++r)
        names << accounts_.value(r, QStringLiteral("zk_mc")).toString();
    // The delegate is set on a model column, and setViewMode keeps the column order, so the
    // delegate stays on the account names.
    grid_->view()->setItemDelegateForColumn(kAccountColumn, new AccountDelegate(names, grid_->view()));
    // Without a settings name the grid keeps the columns above.
    if (!setup_.settingsName.isEmpty())
        ApplyColumnSettings(setup_.settingsName, CurrentSession().operatorName, grid_);
    // Every cell edit marks the draft modified; an edited account name is resolved to an account
    // at once.
    connect(grid_, &TGrid::cellEdited, this, [this](int row, const QString& field) {
        modified_ = true;
        if (field == QLatin1String("zk_mc"))
            accountTyped(row);
    });
    // Enter on the last cell of the last line opens a new line.
    QTableView* view = grid_->view();
    view->installEventFilter(this);
    // Enter pressed inside an open editor closes it with SubmitModelCache instead of reaching the
    // view's key filter, so the last-cell case is caught here as well.
    connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this, view](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The view has moved on by now; an editor open there means it found a cell.
                if (hint == QAbstractItemDelegate::SubmitModelCache && !viewMode_ && !view->indexWidget(view->currentIndex())
                    && view->currentIndex().row() == lines_.recordCount() - 1
                    && view->currentIndex().column() == lines_.fieldIndex(QStringLiteral("sub_bz")))
                    appendLineAndEdit();
            });
    layout->addWidget(grid_, 1);
}

void SettlementScreen::buildCommands(QHBoxLayout* row)
{
    // Auto-default is off so that Enter, which the event filter uses to move between fields, does
    // not press a focused button.
    const auto add = [this, row](const QString& caption, std::function<void()> run) {
        QPushButton* b = addCommand(row, caption, std::move(run));
        b->setAutoDefault(false);
        return b;
    };
    add(QStringLiteral("保存"), [this] { save(false); });
    // Saving and posting has no letter: F9, as on every document screen.
    add(QStringLiteral("保存过账"), [this] { save(true); })->setShortcut(QKeySequence(Qt::Key_F9));
    add(QStringLiteral("删行"), [this] { deleteRow(); });
    add(QStringLiteral("取消审核"), [this] { unpost(); });
    // Only the receipt screen has this command; the edit right is checked before the screen is
    // reset to a new editable document.
    if (setup_.kind == code(DocType::Receipt))
        add(QStringLiteral("空白新增"), [this] {
            if (!mayWrite())
                return;
            runCommand([this] {
                startNew();
                setViewMode(false);
            });
        });
    add(QStringLiteral("打印"), [this] { print(); });
    row->addStretch();
    add(QStringLiteral("关闭"), [this] { reject(); });

    addPagingEntries();
    addPopup(QStringLiteral("打印设计"), [this] { designPrint(); });
    addColumnSettingsEntry();
    attachPopup();
}

// With no edit right configured every write is allowed; otherwise the result is false when the
// right is refused.
bool SettlementScreen::mayWrite()
{
    if (setup_.editRight.isEmpty())
        return true;
    return runCommand([this] { RequireCommandRight(setup_.editRight); });
}

// A number, date and maker come from PrepareNewDocument; id_ 0 marks the draft as not stored, and
// takeDraft passes that on to the save.
void SettlementScreen::startNew()
{
    const NewDocumentHeader fresh
        = PrepareNewDocument(Tdm::current(), setup_.kind == code(DocType::Receipt) ? DocumentKind::Receipt : DocumentKind::Payment);
    SettlementDraft d;
    d.kind = setup_.kind;
    d.number = fresh.number;
    d.date = fresh.date;
    d.maker = fresh.maker;
    id_ = 0;
    showDraft(d, false);
}

void SettlementScreen::openDocument(int id)
{
    const SettlementDraft d = LoadSettlement(Tdm::current(), id);
    // id_ changes only after the load returns.
    id_ = id;
    showDraft(d, IsSettlementPosted(Tdm::current(), id));
    standOn(id);
}

void SettlementScreen::showDraft(const SettlementDraft& d, bool posted)
{
    // showing_ keeps setParty from marking the draft modified while a document is put on screen,
    // and modified_ is cleared at the end.
    showing_ = true;
    posted_ = posted;
    number_->setText(d.number);
    // A document without a valid date shows today.
    date_->setDate(d.date.isValid() ? d.date : QDate::currentDate());
    remark_->setText(d.remark);
    maker_->setText(d.maker);
    if (discount_)
        discount_->setText(d.discount == 0 ? QString() : QString::number(d.discount, 'f', 2));
    if (receiptType_) {
        // A type stored by other means than this screen is shown as it is,
        // for this document only.
        while (receiptType_->count() > 3)
            receiptType_->removeItem(3);
        // Example: a stored type outside the three becomes item 3 for this document, and the loop
        // above removes it when the next one is shown.
        if (receiptType_->findText(d.receiptType) < 0)
            receiptType_->addItem(d.receiptType);
        receiptType_->setCurrentIndex(receiptType_->findText(d.receiptType));
        advance_->setChecked(d.advance);
    }
    if (state_)
        state_->setText(posted ? QStringLiteral("已审") : QStringLiteral("未审"));
    lines_.setFields(kLineFields);
    for (const SettlementLine& l : d.lines) {
        // An account missing from accounts_ keeps its id on the line but shows no name.
        const int r = accounts_.locate(QStringLiteral("id"), l.accountId);
        lines_.appendRow({l.accountId, r >= 0 ? accounts_.value(r, QStringLiteral("zk_mc")) : QVariant(), l.amount,
                          l.remark.isEmpty() ? QVariant() : QVariant(l.remark)});
    }
    // The dataset is handed to the grid again so it shows the rows just appended.
    grid_->setDataSet(&lines_);
    setParty(d.partyId);
    modified_ = false;
    showing_ = false;
}

void SettlementScreen::setViewMode(bool view)
{
    viewMode_ = view;
    // Only these three writing commands change; printing, unposting and the others stay as they
    // are.
    for (const QString& c : {QStringLiteral("保存"), QStringLiteral("删行"), QStringLiteral("保存过账")}) {
        if (QAbstractButton* b = button(c)) {
            b->setEnabled(!view);
            if (setup_.hideInView)
                b->setVisible(!view);
        }
    }
    // The columns go back in model order (the account delegate and the Enter
    // flow go by model column), and the order the user arranged is kept.
    QHeaderView* header = grid_->view()->horizontalHeader();
    const QVector<GridColumn> shown = grid_->columns();
    QVector<GridColumn> columns(shown.size());
    QVector<int> viewOrder;
    // Example: if the user dragged the remark to the front, visual position 0 holds model column
    // 3, so columns[3] gets that entry and viewOrder starts with 3.
    for (int v = 0; v < shown.size(); ++v) {
        const int c = header->logicalIndex(v);
        columns[c] = shown[v];
        // The id column keeps whatever read-only setting it already had.
        if (columns[c].field != QLatin1String("sub_zkid"))
            columns[c].readOnly = view;
        viewOrder << c;
    }
    grid_->setColumns(columns);
    // Each model column is moved back to the visual position it had before setColumns.
    for (int v = 0; v < viewOrder.size(); ++v)
        header->moveSection(header->visualIndex(viewOrder[v]), v);
    // discount_ is null on the receipt screen, hence the check.
    for (QLineEdit* e : {number_, remark_, partyEdit_, discount_})
        if (e)
            e->setReadOnly(view);
    date_->setReadOnly(view);
    if (receiptType_) {
        receiptType_->setEnabled(!view);
        advance_->setEnabled(!view);
    }
}

void SettlementScreen::proposeFor(int partyId, double amount)
{
    setParty(partyId);
    // No proposal for a zero or negative amount or when there are no accounts. Example: 123.456789
    // goes in as 123.4568. setParty marks the draft modified, so closing asks before the proposal
    // is lost.
    if (amount > 0 && accounts_.recordCount() > 0) {
        lines_.setFields(kLineFields);
        lines_.appendRow({accounts_.value(0, QStringLiteral("id")), accounts_.value(0, QStringLiteral("zk_mc")),
                          std::round(amount * 10000) / 10000, QVariant()});
        grid_->setDataSet(&lines_);
    }
}

void SettlementScreen::setParty(int partyId)
{
    partyId_ = partyId;
    // A party id of 0 or less clears both the name and the balance.
    partyName_ = partyId > 0 ? PartyInfoOf(Tdm::current(), partyId).name : QString();
    partyEdit_->setText(partyName_);
    refreshBalance();
    // A party set by the user or by proposeFor marks the draft modified; one set by showDraft does
    // not.
    if (!showing_)
        modified_ = true;
}

void SettlementScreen::refreshBalance()
{
    balance_->setText(partyId_ > 0 ? QString::number(cs::PartyBalance(Tdm::current(), partyId_), 'f', 2) : QString());
}

void SettlementScreen::pickParty()
{
    // Cancelling the picker, which gives 0 or less, keeps the current party.
    if (const int id = RegisterParty(setup_.partyKind, this); id > 0)
        setParty(id);
}

void SettlementScreen::partyEntered()
{
    // A name EnterParty cannot resolve is replaced by the last accepted name, so the field goes
    // back to matching partyId_.
    if (const int id = EnterParty(setup_.partyKind, partyEdit_->text(), this); id > 0)
        setParty(id);
    else
        partyEdit_->setText(partyName_);
}

// A typed account name is taken when it names one account exactly, or is
// part of exactly one account's name; otherwise the cell is cleared.
void SettlementScreen::accountTyped(int row)
{
    const QString typed = lines_.value(row, QStringLiteral("zk_mc")).toString().trimmed();
    // Example: with accounts Cash and Cash box, typing Cash matches the first exactly and stops;
    // box is part of one name and is taken; as is part of both and the cell is cleared.
    int found = -1, matches = 0;
    for (int r = 0; r < accounts_.recordCount(); ++r) {
        const QString name = accounts_.value(r, QStringLiteral("zk_mc")).toString();
        if (name == typed) {
            found = r;
            matches = 1;
            break;
        }
        // An exact match found after some partial ones still wins, because it resets matches to 1
        // and stops the loop.
        if (!typed.isEmpty() && name.contains(typed, Qt::CaseInsensitive)) {
            found = r;
            ++matches;
        }
    }
    const int field = lines_.fieldIndex(QStringLiteral("sub_zkid"));
    const int nameField = lines_.fieldIndex(QStringLiteral("zk_mc"));
    if (matches == 1) {
        lines_.setValue(row, field, accounts_.value(found, QStringLiteral("id")));
        lines_.setValue(row, nameField, accounts_.value(found, QStringLiteral("zk_mc")));
    } else {
        // An unresolved line is left with account id 0, and takeDraft passes it on that way.
        lines_.setValue(row, field, 0);
        lines_.setValue(row, nameField, QVariant());
        // An emptied cell is cleared without a message.
        if (!typed.isEmpty())
            messages().info(QStringLiteral("没有账户“%1”").arg(typed), QStringLiteral("提示"));
    }
    DataSetModel* model = grid_->model();
    // The whole row is announced as changed so the view redraws the id and name set directly in
    // the dataset.
    Q_EMIT model->dataChanged(model->index(row, 0), model->index(row, model->columnCount() - 1));
}

void SettlementScreen::appendLineAndEdit()
{
    // An empty line: account id 0 and no name, amount or remark, in kLineFields order.
    lines_.appendRow({0, QVariant(), QVariant(), QVariant()});
    const int row = lines_.recordCount() - 1;
    grid_->refresh();
    QTableView* view = grid_->view();
    // The view takes focus first so that the editor opened below is active.
    view->setFocus();
    const QModelIndex idx = grid_->model()->index(row, kAccountColumn);
    view->setCurrentIndex(idx);
    view->edit(idx);
}

bool SettlementScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled here; all other events pass on.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QTableView* view = grid_->view();
    if (watched == view) {
        // Enter on the grid with no editor open adds a line when the grid is empty or the cursor
        // is on the last line's remark; any other Enter goes to the view.
        if (enter && !viewMode_ && !view->indexWidget(view->currentIndex())
            && (lines_.recordCount() == 0
                || (view->currentIndex().row() == lines_.recordCount() - 1
                    && view->currentIndex().column() == lines_.fieldIndex(QStringLiteral("sub_bz"))))) {
            appendLineAndEdit();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Header fields are found by their place in headerChain_; any other widget, or any key but
    // Enter, is passed on.
    const int at = int(headerChain_.indexOf(static_cast<QWidget*>(watched)));
    if (at < 0 || !enter)
        return QDialog::eventFilter(watched, event);
    // The typed party is resolved only when it differs from the accepted name, so Enter over an
    // unchanged name just moves on.
    if (watched == partyEdit_ && !viewMode_ && partyEdit_->text().trimmed() != partyName_)
        partyEntered();
    if (at + 1 < headerChain_.size()) {
        headerChain_[at + 1]->setFocus();
        return true;
    }
    // From the last header field into the grid's first line.
    view->setFocus();
    // In view mode Enter only moves focus into the grid.
    if (viewMode_)
        return true;
    if (lines_.recordCount() == 0) {
        appendLineAndEdit();
        return true;
    }
    const QModelIndex idx = grid_->model()->index(0, kAccountColumn);
    view->setCurrentIndex(idx);
    view->edit(idx);
    return true;
}

SettlementDraft SettlementScreen::takeDraft()
{
    SettlementDraft d;
    d.id = id_;
    d.kind = setup_.kind;
    d.partyId = partyId_;
    d.number = number_->text().trimmed();
    d.date = date_->date();
    d.remark = remark_->text();
    d.maker = maker_->text();
    if (discount_) {
        bool ok = true;
        const QString t = discount_->text().trimmed();
        // A discount that does not parse becomes not-a-number instead of 0, so bad input is not
        // saved silently as no discount.
        d.discount = t.isEmpty() ? 0 : t.toDouble(&ok);
        if (!ok)
            d.discount = std::numeric_limits<double>::quiet_NaN();
    }
    if (receiptType_) {
        d.receiptType = receiptType_->currentText();
        d.advance = advance_->isChecked();
    }
    // Every grid line is taken: unresolved ones with account id 0, and an empty amount as 0.
    for (int r = 0; r < lines_.recordCount(); ++r) {
        const QVariant amount = lines_.value(r, QStringLiteral("sub_sfje"));
        d.lines << SettlementLine{lines_.value(r, QStringLiteral("sub_zkid")).toInt(), amount.toDouble(),
                                  lines_.value(r, QStringLiteral("sub_bz")).toString()};
    }
    return d;
}

// The whole draft goes to SaveSettlement; with post set it is saved and posted in one call.
int SettlementScreen::store(bool post) { return SaveSettlement(Tdm::current(), takeDraft(), post); }

void SettlementScreen::showSaved(int id)
{
    // The saved id joins the paging list, then the document is loaded again so the screen shows
    // what was stored, its posted state included, and stays editable.
    addPage(id);
    runCommand([&] { openDocument(id); });
    setViewMode(false);
}

void SettlementScreen::unpostStored(int id)
{
    // Unposting needs the edit right too, when one is configured.
    if (!setup_.editRight.isEmpty())
        RequireCommandRight(setup_.editRight);
    UnpostSettlement(Tdm::current(), id);
}

void SettlementScreen::turnTo(int id)
{
    // Paging to another document always opens it editable.
    openDocument(id);
    setViewMode(false);
}

void SettlementScreen::deleteRow()
{
    // Deleting is a write, so it needs edit mode and the edit right; with no current row it does
    // nothing.
    if (viewMode_ || !mayWrite())
        return;
    const int row = grid_->view()->currentIndex().row();
    if (row < 0 || row >= lines_.recordCount())
        return;
    lines_.removeRow(row);
    grid_->refresh();
    modified_ = true;
}

DocumentPrint SettlementScreen::storedPrint(int id)
{
    SettlementPrint p = SettlementPrintData(Tdm::current(), id);
    return {std::move(p.templateName), std::move(p.data)};
}

// The template follows the document kind in the setup.
QString SettlementScreen::printTemplateName() const { return SettlementTemplateName(setup_.kind); }

} // namespace cs

// The receipt screen shows the posted state, the receipt type and the advance box but no discount;
// it stays open after saving, and view mode hides the writing commands.
Tfrm_skd::Tfrm_skd(QWidget* parent)
    : cs::SettlementScreen({.kind = cs::code(cs::DocType::Receipt),
                            .title = QStringLiteral("收款单"),
                            .partyKind = QStringLiteral("K"),
                            .amountTitle = QStringLiteral("收款金额"),
                            .savedMessage = QStringLiteral("保存成功!!"),
                            .postedMessage = QStringLiteral("保存过账成功!!!"),
                            .closeAfterSave = false,
                            .hasDiscount = false,
                            .showsState = true,
                            .editRight = QStringLiteral("收款单.修改"),
                            .hideInView = true,
                            .hasReceiptType = true,
                            .settingsName = QStringLiteral("frm_skd")},
                           parent)
{}

// The payment screen has the discount field and no state, type or advance; it closes after saving,
// and view mode only disables the writing commands.
Tfrm_fkd::Tfrm_fkd(QWidget* parent)
    : cs::SettlementScreen({.kind = cs::code(cs::DocType::Payment),
                            .title = QStringLiteral("付款单"),
                            .partyKind = QStringLiteral("G"),
                            .amountTitle = QStringLiteral("付款金额"),
                            .savedMessage = QStringLiteral("保存成功!!!"),
                            .postedMessage = QStringLiteral("保存过账成功"),
                            .closeAfterSave = true,
                            .hasDiscount = true,
                            .showsState = false,
                            .editRight = QStringLiteral("付款单.修改"),
                            .hideInView = false,
                            .hasReceiptType = false,
                            .settingsName = QStringLiteral("frm_fkd")},
                           parent)
{}
