/*
 * The screen for an item document kept in a DocumentDraft. buildFrame lays out the header fields
 * three to a row, the grid of lines through DraftGridModel, the bottom row and the commands, and
 * calls the hooks buildHeader, buildBottom and buildCommands on the way. startNew, openDocument
 * and loadStored fill the draft, and showDocument copies it into the widgets while showing_ is
 * set, so change handlers leave the draft alone. takeHeader copies the widgets back before the
 * checks in mayStore, and store checks the change right again and shows an optional wait box
 * around SaveDraft. The right to change decides which commands and lines are enabled, together
 * with the view mode.
 */
#include "ui/document/DocumentScreen.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/money/PartyBalances.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DraftCommands.h"
#include "core/inventory/StockAndCost.h"
#include "core/base/CellText.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "ui/document/ItemQuickPick.h"
#include "ui/widgets/GridColumnSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace cs {

// The title doubles as the heading; the save and post captions become the commands a view mode
// disables, so postCaption must be set before viewDisabled is built.
DocumentScreenSetup MakeSetup(DocType type, const QString& title, const QString& rightName, const QString& partyKind,
                              QVector<DraftColumn> columns, const QString& postCaption)
{
    DocumentScreenSetup s;
    s.type = type;
    s.title = s.heading = title;
    s.rightName = rightName;
    s.partyKind = partyKind;
    s.columns = std::move(columns);
    s.postCaption = postCaption;
    s.viewDisabled = {s.saveCaption, s.postCaption};
    return s;
}

namespace {

// Only the frame's part of the setup goes to DocumentFrame.
DocumentFrameSetup frameOf(const DocumentScreenSetup& s)
{
    return {.settingsName = s.settingsName,
            .savedMessage = s.savedMessage,
            .postedMessage = s.postedMessage,
            .closeQuestion = s.closeQuestion,
            .closeAfterSave = s.closeAfterSave};
}

} // namespace

DocumentScreen::DocumentScreen(const DocumentScreenSetup& setup, QWidget* parent)
    : DocumentFrame(frameOf(setup), parent),
      setup_(setup),
      draft_(code(setup.type), LineMasks{tdblink::of(Tdm::current()).priceMask(), tdblink::of(Tdm::current()).amountMask()})
{
    // The same price and amount masks the draft got, kept for the party's balance text.
    masks_ = {tdblink::of(Tdm::current()).priceMask(), tdblink::of(Tdm::current()).amountMask()};
    // Passed to SaveDraft with every save.
    itemCodes_ = tdblink::of(Tdm::current()).option(Option::PartyCouplingOff);
    setWindowTitle(setup_.title);
    resize(980, 620);
}

DocumentScreen::~DocumentScreen()
{
    // The grid goes while the draft is still here: a cell editor it closes
    // may yet write its text into the draft.
    if (lines_) {
        delete lines_->grid();
        delete lines_;
    }
}

// Valid only once buildFrame has created lines_.
TGrid* DocumentScreen::grid() const { return lines_->grid(); }

void DocumentScreen::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    addHeading(layout, setup_.heading);

    header_ = new QGridLayout;
    layout->addLayout(header_);
    gridTools_ = new QWidget(this);
    buildGridTools();
    partyEdit_ = new QLineEdit(this);
    auto* partyButton = new QToolButton(this);
    partyButton->setText(QStringLiteral("..."));
    partyButton->setObjectName(QStringLiteral("partyButton"));
    partyButton->setFocusPolicy(Qt::NoFocus);
    // A screen may replace the party picker by setting partyButtonAction_.
    connect(partyButton, &QToolButton::clicked, this, [this] {
        if (partyButtonAction_)
            partyButtonAction_();
        else
            pickParty();
    });
    auto* partyBox = new QWidget(this);
    auto* partyRow = new QHBoxLayout(partyBox);
    partyRow->setContentsMargins(0, 0, 0, 0);
    partyRow->addWidget(partyEdit_);
    partyRow->addWidget(partyButton);
    if (setup_.partyShown) {
        addField(QStringLiteral("单位名称："), partyBox);
        // addField chained the row's container; the edit takes its place so focus moves into the
        // text field.
        headerChain_.removeLast();
        headerChain_ << partyEdit_;
    } else {
        partyBox->hide();
    }
    dateEdit_ = new QDateEdit(this);
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    addField(setup_.dateCaption, dateEdit_);
    numberEdit_ = new QLineEdit(this);
    addField(QStringLiteral("单据编号："), numberEdit_);
    warehouseBox_ = new QComboBox(this);
    // Only these four types label the warehouse by number; all others by name.
    if (setup_.hasWarehouse && setup_.headerWarehouse)
        addField(setup_.type == DocType::SalesDelivery || setup_.type == DocType::SalesReturn || setup_.type == DocType::Loss
                         || setup_.type == DocType::Overflow
                     ? QStringLiteral("仓库编号：")
                     : QStringLiteral("仓库名称："),
                 warehouseBox_);
    else
        warehouseBox_->hide();
    // The screen's own fields follow the warehouse; the remark, three fields wide, then starts a
    // row of its own.
    buildHeader();
    remarkEdit_ = new QLineEdit(this);
    remarkEdit_->setMaxLength(50);
    addField(setup_.remarkCaption, remarkEdit_, 3);

    layout->addWidget(gridTools_);
    auto* grid = new TGrid(this);
    layout->addWidget(grid, 1);
    lines_ = new DraftGridModel(draft_, grid, setup_.columns, this);
    if (!setup_.settingsName.isEmpty())
        ApplyColumnSettings(setup_.settingsName, CurrentSession().operatorName, grid);
    // Enter moves only between the cells isEntryCell accepts.
    grid->setEnterStop([this](const QModelIndex& index) { return isEntryCell(index); });
    // Stock on hand in the line's warehouse, from the posting engine's totals;
    // a line without one shows the header's, or all warehouses' where lines
    // name their own.
    lines_->setStockSource([this](const DraftRow& row) {
        // A line with its own warehouse uses it; otherwise the header's box applies, unless the
        // screen has no header warehouse, when the line's 0 is passed on.
        const int warehouse
            = row.line.warehouseId > 0 || !setup_.headerWarehouse ? row.line.warehouseId : warehouseBox_->currentData().toInt();
        return StockQuantity(Tdm::current(), warehouse, row.line.itemId);
    });
    quickPick_ = new ItemQuickPick(this);
    connect(quickPick_, &ItemQuickPick::picked, this, &DocumentScreen::quickPicked);

    bottom_ = new QHBoxLayout;
    layout->addLayout(bottom_);
    buildBottom();
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("balance"));
    if (setup_.partyRequired && setup_.showsBalance) {
        bottom_->addWidget(new QLabel(QStringLiteral("欠款："), this));
        bottom_->addWidget(balance_);
    } else {
        balance_->hide();
    }
    bottom_->addStretch();

    commandRow_ = new QHBoxLayout;
    layout->addLayout(commandRow_);
    buildCommandRow();
    buildPopup();
    wireKeyboard();
    // Filled before the change handler is connected, and under a signal blocker as well.
    fillLists();
    // Lines that carried the header's warehouse follow it (the draft decides which).
    connect(warehouseBox_, &QComboBox::currentIndexChanged, this, [this] {
        // Setting the box from the draft during showDocument must not rewrite the lines.
        if (showing_)
            return;
        draft_.setHeaderWarehouse(warehouseBox_->currentData().toInt(), warehouseBox_->currentText());
        lines_->reload();
    });
    // Runs after the commands and popup exist, since it enables them by caption.
    applyEditRights();
    connect(lines_, &DraftGridModel::cellChanged, this, [this](int row, const QString& field) {
        // Typing an item code into the wp_no column starts the item lookup.
        if (field == QLatin1String("wp_no"))
            itemTextTyped(row);
    });
}

// Fields fill three per row, each a label column and a field column. Example: with 4 fields
// placed, a normal field goes to row 1, label column 2, field column 3; a field of span 3 first
// skips to slot 6, lands on row 2 spanning columns 1 to 5, and leaves the count at 9.
void DocumentScreen::addField(const QString& caption, QWidget* field, int span)
{
    if (span > 1 && fieldCount_ % 3 != 0)
        fieldCount_ += 3 - fieldCount_ % 3; // a wide field starts a row of its own
    const int row = fieldCount_ / 3, col = (fieldCount_ % 3) * 2;
    header_->addWidget(new QLabel(caption, this), row, col);
    header_->addWidget(field, row, col + 1, 1, span * 2 - 1);
    fieldCount_ += span;
    headerChain_ << field;
}

void DocumentScreen::addBottomField(const QString& caption, QWidget* field)
{
    bottom_->addWidget(new QLabel(caption, this));
    bottom_->addWidget(field);
}

void DocumentScreen::addPaymentFields(const QString& account, const QString& amount, const QString& discount)
{
    account_ = new QComboBox(this);
    account_->setMinimumWidth(140);
    const DataSet accounts = MoneyAccounts(Tdm::current());
    // The empty first entry carries ID 0 for no account.
    account_->addItem(QString(), 0);
    for (int r = 0; r < accounts.recordCount(); ++r)
        account_->addItem(accounts.value(r, QStringLiteral("zk_mc")).toString(), accounts.value(r, QStringLiteral("id")).toInt());
    const auto moneyEdit = [this] {
        auto* edit = new QLineEdit(this);
        auto* validator = new QDoubleValidator(edit);
        // Amounts accept up to four decimals, without exponent notation.
        validator->setDecimals(4);
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
        return edit;
    };
    paid_ = moneyEdit();
    discount_ = moneyEdit();
    addBottomField(account, account_);
    addBottomField(amount, paid_);
    addBottomField(discount, discount_);
}

QPushButton* DocumentScreen::addButton(const QString& caption, std::function<void()> run)
{
    return addCommand(commandRow_, caption, std::move(run));
}

void DocumentScreen::buildGridTools()
{
    auto* row = new QHBoxLayout(gridTools_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* items = new QToolButton(gridTools_);
    items->setText(QStringLiteral("物品编号..."));
    items->setToolTip(QStringLiteral("F3"));
    items->setFocusPolicy(Qt::NoFocus);
    connect(items, &QToolButton::clicked, this, &DocumentScreen::pickItems);
    auto* history = new QToolButton(gridTools_);
    history->setText(QStringLiteral("历史价格..."));
    history->setToolTip(QStringLiteral("F4"));
    history->setFocusPolicy(Qt::NoFocus);
    connect(history, &QToolButton::clicked, this, &DocumentScreen::showHistoryPrices);
    row->addWidget(items);
    row->addWidget(history);
    row->addStretch();
}

void DocumentScreen::buildCommandRow()
{
    addButton(setup_.saveCaption, [this] { save(false); });
    // Saving answers Alt+S by its caption; saving and posting has no letter, so F9.
    if (setup_.hasPosting)
        addButton(setup_.postCaption, [this] { save(true); })->setShortcut(QKeySequence(Qt::Key_F9));
    buildCommands();
    // The ampersand gives the button Alt+P.
    addButton(QStringLiteral("打印(&P)"), [this] { print(); });
    if (setup_.hasPosting && setup_.unposts)
        addButton(QStringLiteral("取消审核"), [this] { unpost(); });
    // Closing goes through reject, so done may ask before an unsaved document closes.
    addButton(QStringLiteral("关闭"), [this] { reject(); });
    commandRow_->addStretch();
}

void DocumentScreen::buildPopup()
{
    if (setup_.paging)
        addPagingEntries();
    if (setup_.designInPopup)
        addPopup(QStringLiteral("打印设计"), [this] { designPrint(); });
    addColumnSettingsEntry();
    attachPopup();
}

void DocumentScreen::fillLists()
{
    Tdm& dm = Tdm::current();
    warehouses_ = DocumentWarehouses(dm, CurrentOperator(), draft_.header.id);
    // Refilling the list is no choice of the user's: the draft keeps its warehouse.
    const QSignalBlocker quiet(warehouseBox_);
    warehouseBox_->clear();
    // The empty first entry carries ID 0 for no warehouse.
    warehouseBox_->addItem(QString(), 0);
    for (int r = 0; r < warehouses_.recordCount(); ++r)
        warehouseBox_->addItem(warehouses_.value(r, QStringLiteral("ck_mc")).toString(),
                               warehouses_.value(r, QStringLiteral("id")).toInt());
}

void DocumentScreen::applyEditRights()
{
    // An operator who may only look at these documents gets the view mode's commands.
    const Tkh_yhyinfo* op = CurrentOperator();
    const QString change = changeRight();
    // Without a current operator nothing may be changed; without a change right any operator may.
    mayChange_ = op && (change.isEmpty() || CommandAllowed(*op, change));
    // Reapplies the current view mode under the new right.
    setViewMode(viewMode_);
}

// Documents without a change right of their own ("" here) are changed by
// whoever may open them.
QString DocumentScreen::changeRight() const
{
    const QString change = setup_.rightName + QStringLiteral(".修改");
    // The right is "<rightName>.修改", used only when FindCommandRight knows it.
    return FindCommandRight(change) ? change : QString();
}

void DocumentScreen::setViewMode(bool view)
{
    viewMode_ = view;
    for (const QString& caption : setup_.viewDisabled) {
        // A caption is enabled only outside view mode and with the right to change.
        const bool enabled = !view && mayChange_;
        if (QAbstractButton* b = button(caption))
            b->setEnabled(enabled);
        if (QAction* a = popupAction(caption))
            a->setEnabled(enabled);
    }
    // "取消审核" follows the right alone, not the view mode.
    if (QAbstractButton* b = button(QStringLiteral("取消审核")))
        b->setEnabled(mayChange_);
    // Lines that cannot be saved are not edited either.
    lines_->setReadOnly(view || !mayChange_);
}

DocumentHeader DocumentScreen::newHeader(const NewDocumentHeader& fresh)
{
    DocumentHeader h;
    h.type = code(setup_.type);
    h.number = fresh.number;
    h.date = fresh.date;
    h.maker = fresh.maker;
    // The fresh document's defaults supply the warehouse, currency and payment note by these keys.
    h.warehouseId = fresh.defaults.value(QStringLiteral("ckid")).toInt();
    h.currency = fresh.defaults.value(QStringLiteral("bbfh")).toString();
    h.paymentNote = fresh.defaults.value(QStringLiteral("skqk")).toString();
    return h;
}

void DocumentScreen::startNew()
{
    draft_.clear(newHeader(PrepareNewDocument(Tdm::current(), setup_.type)));
    party_ = {};
    // The new document stands past the last stored one, so "上一张" shows the newest.
    setPages(storedIds());
    showDocument();
}

void DocumentScreen::openDocument(int id)
{
    setPages(storedIds());
    // An ID not stored as this type shows an empty document of the type instead.
    if (!storedExists(id)) {
        DocumentHeader empty;
        empty.type = code(setup_.type);
        draft_.clear(empty);
        party_ = {};
        showDocument();
        return;
    }
    loadStored(id);
    standOn(id);
}

void DocumentScreen::loadStored(int id)
{
    loadDraft(id);
    party_ = PartyInfoOf(Tdm::current(), draft_.header.partyId);
    // The warehouse list depends on the document's ID, so it is refilled after the draft is
    // loaded.
    fillLists();
    showDocument();
}

void DocumentScreen::loadDraft(int id)
{
    Tdm& dm = Tdm::current();
    const StoredDocument doc = LoadDocument(dm, id);
    draft_.load(doc, DraftRowsOf(dm, doc));
}

int DocumentScreen::storeDraft(bool post) { return SaveDraft(Tdm::current(), draft_, post, itemCodes_); }

QVector<int> DocumentScreen::storedIds() { return DocumentIdsOfType(Tdm::current(), code(setup_.type)); }

bool DocumentScreen::storedExists(int id) { return DocumentExists(Tdm::current(), id, code(setup_.type)); }

void DocumentScreen::showDocument()
{
    showing_ = true;
    const DocumentHeader& h = draft_.header;
    partyEdit_->setText(party_.name);
    dateEdit_->setDate(h.date.isValid() ? h.date : QDate::currentDate());
    numberEdit_->setText(h.number);
    // An ID not in the list gives -1, which falls back to the empty entry.
    warehouseBox_->setCurrentIndex(std::max(0, warehouseBox_->findData(h.warehouseId)));
    remarkEdit_->setText(h.remark);
    // No party, no balance.
    balance_->setText(party_.id > 0 ? CellText(cs::PartyBalance(Tdm::current(), party_.id), masks_.amount) : QString());
    if (account_) {
        account_->setCurrentIndex(std::max(0, account_->findData(h.accountId)));
        // Zero amounts show as empty fields.
        paid_->setText(h.paidNow != 0 ? QString::number(h.paidNow) : QString());
        discount_->setText(h.discount != 0 ? QString::number(h.discount) : QString());
    }
    showHeaderFields();
    partyChanged();
    // The grid is reloaded with its first row current.
    lines_->reload(0);
    showing_ = false;
}

void DocumentScreen::takeHeader()
{
    DocumentHeader& h = draft_.header;
    h.date = dateEdit_->date();
    h.number = numberEdit_->text().trimmed();
    h.warehouseId = warehouseBox_->currentData().toInt();
    h.remark = remarkEdit_->text();
    h.partyId = party_.id;
    if (account_) {
        h.accountId = account_->currentData().toInt();
        h.paidNow = paid_->text().toDouble();
        // The discount is saved only when the setup says so; otherwise 0 whatever the field holds.
        h.discount = setup_.savesDiscount ? discount_->text().toDouble() : 0;
    }
    takeHeaderFields();
}

void DocumentScreen::setParty(int partyId)
{
    // A non-positive ID keeps the current party.
    if (partyId <= 0)
        return;
    party_ = PartyInfoOf(Tdm::current(), partyId);
    draft_.header.partyId = partyId;
    // Marks the draft modified, so closing asks and printing refuses until saved.
    draft_.markModified();
    partyEdit_->setText(party_.name);
    balance_->setText(CellText(cs::PartyBalance(Tdm::current(), partyId), masks_.amount));
    partyChanged();
}

bool DocumentScreen::mayStore()
{
    // The widgets are copied into the draft first, so every check sees what is on screen.
    takeHeader();
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("单位名称为空，故不能保存!!!"), QStringLiteral("提示"));
        return false;
    }
    if (!checkBeforeSave())
        return false;
    // The no-lines check applies only when the setup gives a message for it.
    if (!setup_.noLinesMessage.isEmpty() && draft_.rowCount() == 0) {
        messages().info(setup_.noLinesMessage, QStringLiteral("提示"));
        return false;
    }
    return true;
}

int DocumentScreen::store(bool post)
{
    // The change right is checked again at the moment of storing, inside runCommand.
    if (const QString change = changeRight(); !change.isEmpty())
        RequireCommandRight(change);
    // Shows the wait box only for a non-empty text and closes it on leaving store's scope,
    // including through an exception from storeDraft.
    struct WaitBox {
        explicit WaitBox(const QString& text) : shown(!text.isEmpty())
        {
            if (shown)
                TWEXTOOL::ShowWait(text);
        }
        ~WaitBox()
        {
            if (shown)
                TWEXTOOL::CloseWait();
        }
        bool shown;
    } wait(setup_.waitText);
    return storeDraft(post);
}

void DocumentScreen::showSaved(int id)
{
    // Reloads from the database, then refreshes the pages so a newly stored ID is among them.
    loadStored(id);
    setPages(storedIds());
    standOn(id);
}

void DocumentScreen::unpostStored(int id)
{
    if (const QString change = changeRight(); !change.isEmpty())
        RequireCommandRight(change);
    UnpostStoredDocument(Tdm::current(), id);
}

int DocumentScreen::insertRow()
{
    // The row that was current stays current.
    const int at = draft_.insertRow(std::max(lines_->currentRow(), 0));
    // Example: current row 2; the new row goes in at 2, the old row moves to 3 and row 3 becomes
    // current. When no row follows, the new row itself is current.
    lines_->reload(at + 1 < draft_.rowCount() ? at + 1 : at);
    return at;
}

void DocumentScreen::deleteRow()
{
    const int row = lines_->currentRow();
    // Nothing happens without a current row or with no lines.
    if (row < 0 || draft_.rowCount() == 0)
        return;
    draft_.removeRow(row);
    // Deleting row 4 of 5 leaves 4 rows and makes row 3 current; deleting the only row gives -1.
    lines_->reload(std::min(row, draft_.rowCount() - 1));
}

// The quick pick list is hidden so it does not outlive the screen on view.
void DocumentScreen::aboutToClose() { quickPick_->hide(); }

} // namespace cs
