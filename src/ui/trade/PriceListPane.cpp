/*
 * Builds a pane for one price side: a searchable grid of parties on the left and, on the right,
 * the price records of whichever party is current. Each grid shows a DataSet member, parties_ or
 * records_; every reload assigns a fresh DataSet and hands it to its grid again. When the party
 * grid's current record changes, the records are reloaded only if the current party's ID differs
 * from shownParty_, which reloadRecords sets, so moving within one party does not query again.
 * editRecord opens the Tfrm_khwpjg card and, after a save, reloads and selects the saved record.
 */
#include "ui/trade/PriceListPane.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/trade/PriceLists.h"
#include "ui/trade/Tfrm_khwpjg.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The customer side gets eleven columns, starting with the registration date and ending with a
// buyer part number. Any other side also gets eleven columns, with the tax-inclusive price, tax
// rate and date further right.
QVector<GridColumn> recordColumns(cs::PriceSide side)
{
    // Field names and formats are read as Latin-1, while titles are decoded as UTF-8 so the
    // Chinese captions come through; the format defaults to empty.
    const auto col = [](const char* field, const char* title, int width, const char* format = "") {
        return GridColumn{
            .field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .format = QString::fromLatin1(format)};
    };
    if (side == cs::PriceSide::Customer)
        return {col("djrq", "登记日期", 90),      col("wp_no", "商品编号", 80),         col("wp_mc", "商品名称", 120),
                col("wp_xh", "型号", 80),         col("wp_jldw", "计量单位", 60),       col("zqdj", "浮动前单价", 80, "0.00##"),
                col("zkl", "浮动率", 60, "0.##"), col("wpbhsdj", "单价", 80, "0.00##"), col("bz", "备注", 100),
                col("wp_bz", "产品描述", 120),    col("xflh", "需方料号", 90)};
    return {col("wp_no", "物品编号", 80),
            col("wp_mc", "物品名称", 120),
            col("wp_xh", "型号", 80),
            col("wp_jldw", "计量单位", 60),
            col("zqdj", "折前单价", 80, "0.00##"),
            col("zkl", "折扣率", 60, "0.##"),
            col("wpdj", "含税单价", 80, "0.00##"),
            col("wpsl", "税率", 50, "0.##"),
            col("wpbhsdj", "不含税单价", 80, "0.00##"),
            col("djrq", "日期", 90),
            col("bz", "备注", 100)};
}

// Converts each text with toInt. A text that is not an integer becomes 0 rather than being
// dropped, so the result has one entry per input.
QVector<int> ids(const QStringList& texts)
{
    QVector<int> out;
    for (const QString& t : texts)
        out << t.toInt();
    return out;
}

} // namespace

PriceListPane::PriceListPane(cs::PriceSide side, QWidget* parent) : QWidget(parent), side_(side)
{
    const bool customer = side == cs::PriceSide::Customer;
    search_ = new QLineEdit(this);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &PriceListPane::searchParties);
    connect(search_, &QLineEdit::returnPressed, this, &PriceListPane::searchParties);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(customer ? QStringLiteral("客户名称：") : QStringLiteral("供应商："), this));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(find);

    partiesGrid_ = new TGrid(this);
    partiesGrid_->setColumns({
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 70},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 140},
        {.field = QStringLiteral("dw_hsf"), .title = QStringLiteral("含税否"), .width = 50, .check = true},
    });
    partiesGrid_->setDataSet(&parties_);
    // The reload is wrapped in runCommand. Comparing with shownParty_ skips the query when the
    // selection moved but stayed on the same party.
    connect(partiesGrid_, &TGrid::currentRecordChanged, this, [this] {
        if (currentPartyId() != shownParty_)
            cs::runCommand([this] { reloadRecords(); });
    });

    recordsGrid_ = new TGrid(this);
    recordsGrid_->setColumns(recordColumns(side));
    recordsGrid_->setDataSet(&records_);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(searchRow);
    leftLayout->addWidget(partiesGrid_, 1);
    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(recordsGrid_);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // Starts with an empty search text, the same value searchParties passes when the box is blank
    // after trimming.
    const QString none;
    parties_ = customer ? cs::PriceListCustomers(Tdm::current(), none) : cs::PriceListSuppliers(Tdm::current(), none);
    // The grid is pointed at parties_ again after the assignment, as searchParties also does after
    // replacing the list.
    partiesGrid_->setDataSet(&parties_);
    // Loads the records of whichever party is current after the list is filled, and records that
    // party in shownParty_.
    reloadRecords();
}

void PriceListPane::searchParties()
{
    cs::runCommand([this] {
        // Trimming keeps leading or trailing spaces out of the match.
        const QString text = search_->text().trimmed();
        parties_ = side_ == cs::PriceSide::Customer ? cs::PriceListCustomers(Tdm::current(), text)
                                                    : cs::PriceListSuppliers(Tdm::current(), text);
        partiesGrid_->setDataSet(&parties_);
        // Reloads the records so the right side matches the current party of the new list.
        reloadRecords();
    });
}

// shownParty_ is set before the query, so the grid signal's comparison sees the party now on
// display. Example: reloadRecords(42) lists the current party's records and makes the row with id
// 42 current; the default 0 selects nothing by key.
void PriceListPane::reloadRecords(int recordId)
{
    shownParty_ = currentPartyId();
    records_ = cs::PartyPriceRecords(Tdm::current(), shownParty_);
    recordsGrid_->setDataSet(&records_);
    // Only a positive id is looked up, so 0 or a negative id leaves the selection wherever
    // setDataSet put it.
    if (recordId > 0)
        cs::SelectRowByKey(recordsGrid_, records_, QStringLiteral("id"), recordId);
}

// Returns false without opening the card when there is neither an existing record (id ≤ 0) nor a
// current party (id ≤ 0) to attach a new one to. Example: recordId 0 with party 7 opens a new
// record for party 7; recordId 15 opens record 15 even with no party.
bool PriceListPane::editRecord(int recordId)
{
    const int party = currentPartyId();
    if (recordId <= 0 && party <= 0)
        return false;
    // saved is captured by reference and set only in the save callback, so the return value tells
    // whether that callback ran before EditInCard returned.
    bool saved = false;
    cs::EditInCard<Tfrm_khwpjg>([&] { return std::make_unique<Tfrm_khwpjg>(side_, party, recordId, this); },
                                [&](int id) {
                                    saved = true;
                                    // Reloading with the saved id lists the record and makes it
                                    // current.
                                    reloadRecords(id);
                                });
    return saved;
}

// The party key is the upper-case field "ID", while record keys use the lower-case "id".
int PriceListPane::currentPartyId() const { return parties_.fieldValue(QStringLiteral("ID")).toInt(); }

int PriceListPane::currentRecordId() const { return records_.fieldValue(QStringLiteral("id")).toInt(); }

// Reads the id of each selected row in the records grid and converts the texts with ids.
QVector<int> PriceListPane::selectedRecordIds() const { return ids(recordsGrid_->SelectedRowValues(QStringLiteral("id"))); }

// Walks every row of records_ by index, ignoring the grid's selection, and returns the ids in
// DataSet order.
QVector<int> PriceListPane::listedRecordIds() const
{
    QVector<int> out;
    for (int r = 0; r < records_.recordCount(); ++r)
        out << records_.value(r, QStringLiteral("id")).toInt();
    return out;
}
