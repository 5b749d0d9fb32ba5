/*
 * Edits one party on two tabs. The constructor reads the stored card, or starts a new one from the
 * given kind and parent, then fills the fields and item lines and chains Enter through the fields.
 * card() lays the edited fields over loaded_, so values the screen does not show pass through
 * unchanged. itemLines() reads lines_ back by column position, following kLineFields: 0 is the
 * item ID, and 6 to 8 are the set price, the last price and the registration date. save commits
 * any open grid edit, writes card and lines in one runCommand, and accepts the dialog only on
 * success.
 */
#include "ui/parties/Tfrm_dwzl.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/parties/PartyQueries.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "ui/inventory/PickItems.h"
#include "ui/widgets/EnterChain.h"
#include "ui/widgets/TGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The two print formats offered. A new card starts with the first one.
const QString kFormatOne = QStringLiteral("打印格式一");
const QString kFormatTwo = QStringLiteral("打印格式二");
// Column order of lines_. loadItemLines and itemLines both address columns by these positions.
const QStringList kLineFields
    = {QStringLiteral("wpid"),    QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg"),
       QStringLiteral("wp_jldw"), QStringLiteral("wpdj"),  QStringLiteral("zjdj"),  QStringLiteral("djrq")};

QLineEdit* lineEdit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

QDateTime dateTimeOf(const QVariant& v)
{
    // The date column can hold a QDate as well as a QDateTime. A date becomes midnight of that
    // day; other values go through toDateTime.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

} // namespace

Tfrm_dwzl::Tfrm_dwzl(int id, const QString& kind, const QString& parentCode, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("单位资料"));
    // Reading a stored card can throw out of the constructor. The kind and parent arguments are
    // then not used.
    if (id > 0) {
        loaded_ = cs::ReadPartyCard(Tdm::current(), id);
    } else {
        loaded_.kind = kind;
        loaded_.parentCode = parentCode;
        loaded_.printFormat = kFormatOne;
    }

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildFieldsTab(), QStringLiteral("基本资料"));
    tabs_->addTab(buildItemsTab(), QStringLiteral("物品资料"));

    save_ = new QPushButton(QStringLiteral("保存"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {save_, cancel_})
        b->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_dwzl::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Viewing parties does not allow saving one.
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    // With no current operator, save is disabled as well.
    save_->setEnabled(op && cs::CommandAllowed(*op, QStringLiteral("单位资料.保存")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    fill(loaded_);
    // With id 0 this only sets the columns, so a new card starts with an empty item list.
    loadItemLines(id);
    // Enter walks "基本资料"; a 保存 the operator may not use keeps Enter on the last field.
    new EnterChain(this,
                   {number_, name_, contact_, phone_, address_, fax_, mobile_, mnemonic_, printFormat_, stopped_, taxIncluded_, save_});
    number_->setFocus();
    resize(620, 420);
}

QWidget* Tfrm_dwzl::buildFieldsTab()
{
    auto* page = new QWidget(this);
    number_ = lineEdit(page, 20);
    name_ = lineEdit(page, 40);
    contact_ = lineEdit(page, 20);
    phone_ = lineEdit(page, 20);
    address_ = lineEdit(page, 100);
    fax_ = lineEdit(page, 20);
    mobile_ = lineEdit(page, 20);
    // Saving derives the mnemonic from the name; the field only shows it.
    mnemonic_ = lineEdit(page, 50);
    mnemonic_->setReadOnly(true);
    printFormat_ = new QComboBox(page);
    printFormat_->addItems({kFormatOne, kFormatTwo});
    stopped_ = new QCheckBox(QStringLiteral("停用否"), page);
    taxIncluded_ = new QCheckBox(QStringLiteral("含税否"), page);

    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("单位编号："), number_);
    form->addRow(QStringLiteral("单位名称："), name_);
    form->addRow(QStringLiteral("联系人："), contact_);
    form->addRow(QStringLiteral("联系电话："), phone_);
    form->addRow(QStringLiteral("单位地址："), address_);
    form->addRow(QStringLiteral("传真号码："), fax_);
    form->addRow(QStringLiteral("手机号码："), mobile_);
    form->addRow(QStringLiteral("助记码："), mnemonic_);
    form->addRow(QStringLiteral("打印格式："), printFormat_);
    auto* flags = new QHBoxLayout;
    flags->addWidget(stopped_);
    flags->addWidget(taxIncluded_);
    flags->addStretch();
    form->addRow(flags);
    return page;
}

QWidget* Tfrm_dwzl::buildItemsTab()
{
    auto* page = new QWidget(this);
    items_ = new TGrid(page);
    // Only 定价 and 登记日期 are editable. The other columns come from the item records.
    items_->setColumns({
        {.field = QStringLiteral("wp_no"), .title = QStringLiteral("物品编号"), .width = 90},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("物品名称"), .width = 140},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号"), .width = 80},
        {.field = QStringLiteral("wp_gg"), .title = QStringLiteral("规格"), .width = 80},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("wpdj"), .title = QStringLiteral("定价"), .width = 80, .readOnly = false},
        {.field = QStringLiteral("zjdj"), .title = QStringLiteral("最近一次交易价"), .width = 100},
        {.field = QStringLiteral("djrq"), .title = QStringLiteral("登记日期"), .width = 90, .readOnly = false},
    });
    pickItems_ = new QPushButton(QStringLiteral("选择物品"), page);
    deleteLine_ = new QPushButton(QStringLiteral("删行"), page);
    for (QPushButton* b : {pickItems_, deleteLine_})
        b->setAutoDefault(false);
    connect(pickItems_, &QPushButton::clicked, this, [this] {
        std::vector<std::unique_ptr<TJC_WPINFO>> picked;
        // The lines are appended only when the pick itself did not fail.
        if (cs::runCommand([&] { picked = PickItems(kPickAllItems, QString(), this); }))
            appendItems(picked);
    });
    connect(deleteLine_, &QPushButton::clicked, this, &Tfrm_dwzl::deleteLine);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pickItems_);
    buttons->addWidget(deleteLine_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(items_);
    return page;
}

void Tfrm_dwzl::fill(const cs::PartyCard& c)
{
    number_->setText(c.number);
    name_->setText(c.name);
    contact_->setText(c.contact);
    phone_->setText(c.phone);
    address_->setText(c.address);
    fax_->setText(c.fax);
    mobile_->setText(c.mobile);
    // A stored party shows initials computed from its name. A new card shows an empty mnemonic
    // until saved.
    mnemonic_->setText(c.id > 0 ? TWEXTOOL(Tdm::current()).PinyinInitials(c.name) : QString());
    // The stored format is trimmed before the lookup. A format not in the list gives index -1,
    // which leaves the box without a selection.
    printFormat_->setCurrentIndex(printFormat_->findText(c.printFormat.trimmed()));
    stopped_->setChecked(c.stopped);
    taxIncluded_->setChecked(c.taxIncluded);
}

void Tfrm_dwzl::loadItemLines(int partyId)
{
    // Columns are set before any row is appended, so each appended row fills kLineFields in order.
    lines_.setFields(kLineFields);
    if (partyId > 0) {
        const cs::DataSet items = cs::PartyItemTexts(Tdm::current(), partyId);
        QHash<int, int> rowOf;
        for (int r = 0; r < items.recordCount(); ++r)
            rowOf.insert(items.value(r, 0).toInt(), r);
        for (const cs::PartyItemLine& line : cs::ReadPartyItemLines(Tdm::current(), partyId)) {
            const int r = rowOf.value(line.itemId, -1);
            // A line whose item has no text row keeps its ID and prices, but columns 1 to 5 stay
            // empty.
            const auto item = [&](int field) { return r < 0 ? QVariant(QString()) : items.value(r, field); };
            lines_.appendRow({line.itemId, item(1), item(2), item(3), item(4), item(5), line.price, line.lastPrice, line.registered});
        }
    }
    lines_.setCurrent(0);
    items_->setDataSet(&lines_);
}

cs::PartyCard Tfrm_dwzl::card() const
{
    cs::PartyCard c = loaded_;
    c.number = number_->text().trimmed();
    // The name is taken untrimmed while the other texts are trimmed. Kind, parent and the hidden
    // fields come from loaded_.
    c.name = name_->text();
    c.contact = contact_->text().trimmed();
    c.phone = phone_->text().trimmed();
    c.address = address_->text().trimmed();
    c.fax = fax_->text().trimmed();
    c.mobile = mobile_->text().trimmed();
    c.printFormat = printFormat_->currentText();
    c.stopped = stopped_->isChecked();
    c.taxIncluded = taxIncluded_->isChecked();
    return c;
}

QVector<cs::PartyItemLine> Tfrm_dwzl::itemLines() const
{
    QVector<cs::PartyItemLine> out;
    for (int r = 0; r < lines_.recordCount(); ++r)
        out.push_back(
            {lines_.value(r, 0).toInt(), lines_.value(r, 6).toDouble(), lines_.value(r, 7).toDouble(), dateTimeOf(lines_.value(r, 8))});
    return out;
}

void Tfrm_dwzl::appendItems(const std::vector<std::unique_ptr<TJC_WPINFO>>& items)
{
    if (items.empty())
        return;
    QDate today;
    // Uses the server's date rather than the local clock. If reading it fails, no line is
    // appended.
    if (!cs::runCommand([&] { today = TWEXTOOL(Tdm::current()).ServerDate(); }))
        return;
    for (const auto& item : items)
        lines_.appendRow({item->ID(), item->WP_NO(), item->WP_MC(), item->WP_XH(), item->WP_GG(), item->WP_JLDW(), 0.0, 0.0,
                          QDateTime(today, QTime(0, 0))});
    lines_.setCurrent(lines_.recordCount() - 1);
    items_->refresh();
}

void Tfrm_dwzl::deleteLine()
{
    const int row = lines_.current();
    // current() below 0 means there is no row, so nothing is removed.
    if (row < 0)
        return;
    lines_.removeRow(row);
    // Keeping the same index selects the line that followed the removed one.
    lines_.setCurrent(row);
    items_->refresh();
}

bool Tfrm_dwzl::save()
{
    // Closes an edit still open in the grid, so a typed price or date is in lines_ before
    // itemLines reads it.
    items_->commitEdit();
    const cs::PartyCard c = card();
    const QVector<cs::PartyItemLine> lines = itemLines();
    int id = 0;
    // A failing save is reported by runCommand and leaves the card open with savedId_ unchanged.
    if (!cs::runCommand([&] { id = cs::SavePartyCard(Tdm::current(), c, lines); }))
        return false;
    savedId_ = id;
    accept();
    return true;
}
