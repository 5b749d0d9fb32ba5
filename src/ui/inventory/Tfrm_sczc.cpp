/*
 * Builds the editor of one item's composition: lines of component items with quantity and note,
 * held in lines_ and shown in the grid. Lines come from typing a number into WP_NO (enterNumber,
 * possibly through the pick dialog), from 增行 followed by that, or from 选择物品; fillLine copies an
 * item's master data into a line. 保存 sends only lines with a component id and then reloads from
 * the database; 删除 removes the whole composition. Both check the right 物品资料.保存 inside the same
 * command as the write.
 */
#include "ui/inventory/Tfrm_sczc.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/Composition.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/system/CommandRights.h"
#include "ui/inventory/PickItems.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

Tfrm_sczc::Tfrm_sczc(int itemId, QWidget* parent) : QDialog(parent), itemId_(itemId)
{
    setWindowTitle(QStringLiteral("生产模块"));
    // A throw here stops construction, so open() shows no screen.
    cs::RequireCompositionItem(Tdm::current(), itemId);
    TJC_WPINFO item(Tdm::current());
    item.LoadById(itemId);
    itemLabel_ = new QLabel(QStringLiteral("物品：%1  %2").arg(item.WP_NO(), item.WP_MC()), this);

    grid_ = new TGrid(this);
    // Only number, quantity and note are editable; the other columns come from the chosen item.
    grid_->setColumns({
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物品编号"), .width = 100, .readOnly = false},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物品名称"), .width = 160},
        {.field = QStringLiteral("WP_XH"), .title = QStringLiteral("型号"), .width = 90},
        {.field = QStringLiteral("WP_GG"), .title = QStringLiteral("规格"), .width = 90},
        {.field = QStringLiteral("WP_JLDW"), .title = QStringLiteral("计量单位"), .width = 60},
        {.field = QStringLiteral("wp_cgdj"), .title = QStringLiteral("采购价"), .width = 70, .format = QStringLiteral("0.00")},
        {.field = QStringLiteral("wpsl"),
         .title = QStringLiteral("数量"),
         .width = 70,
         .readOnly = false,
         .format = QStringLiteral("0.####")},
        {.field = QStringLiteral("wpbz"), .title = QStringLiteral("备注"), .width = 150, .readOnly = false},
    });
    load();

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& text, auto command) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("增行"), &Tfrm_sczc::addLine);
    addButton(QStringLiteral("选择物品"), &Tfrm_sczc::pickComponents);
    addButton(QStringLiteral("删行"), &Tfrm_sczc::removeLine);
    addButton(QStringLiteral("保存"), &Tfrm_sczc::save);
    addButton(QStringLiteral("删除"), &Tfrm_sczc::deleteAll);
    addButton(QStringLiteral("退出"), &QDialog::reject);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemLabel_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // After the edit has closed: entering a number may open the pick dialog and add lines.
    connect(
        grid_, &TGrid::cellEdited, this,
        [this](int row, const QString& field) {
            // Only a typed number starts a lookup; quantity and note edits stay in lines_ until
            // 保存.
            if (field == QLatin1String("WP_NO"))
                enterNumber(row, lines_.value(row, QStringLiteral("WP_NO")).toString());
        },
        Qt::QueuedConnection);
    resize(760, 420);
}

void Tfrm_sczc::open(int itemId, QWidget* parent)
{
    std::unique_ptr<Tfrm_sczc> screen;
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_sczc>(itemId, parent); }))
        screen->exec();
}

QPushButton* Tfrm_sczc::button(const QString& text) const
{
    // Matched by visible text, because these buttons get no object names.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void Tfrm_sczc::load()
{
    lines_ = cs::CompositionRows(Tdm::current(), itemId_);
    grid_->setDataSet(&lines_);
}

void Tfrm_sczc::fillLine(int row, const TJC_WPINFO& item)
{
    const auto set = [&](const char* field, const QVariant& v) { lines_.setValue(row, lines_.fieldIndex(QString::fromLatin1(field)), v); };
    set("wpsubid", item.ID());
    set("WP_NO", item.WP_NO());
    set("WP_MC", item.WP_MC());
    set("WP_XH", item.WP_XH());
    set("WP_GG", item.WP_GG());
    set("WP_JLDW", item.WP_JLDW());
    set("wp_cgdj", item.wp_cgdj());
    // A quantity already on the line is kept when its item is replaced; a new line starts at 1.
    if (lines_.value(row, QStringLiteral("wpsl")).isNull())
        set("wpsl", 1.0);
}

void Tfrm_sczc::addLine()
{
    lines_.appendRow({});
    // The new line becomes current, so 删行 right after would remove it.
    lines_.setCurrent(lines_.recordCount() - 1);
    grid_->refresh();
}

bool Tfrm_sczc::enterNumber(int row, const QString& number)
{
    // A row out of range or a blank number changes nothing and returns false.
    if (row < 0 || row >= lines_.recordCount() || number.trimmed().isEmpty())
        return false;
    std::vector<std::unique_ptr<TJC_WPINFO>> items;
    cs::runCommand([&] {
        // An exact number match is taken without a dialog; otherwise the pick dialog opens on the
        // trimmed text.
        const int id = cs::PickableItemIdByNumber(Tdm::current(), number);
        auto item = std::make_unique<TJC_WPINFO>(Tdm::current());
        if (id > 0 && item->LoadById(id))
            items.push_back(std::move(item));
    });
    if (items.empty())
        items = PickItems(kPickAllItems, number.trimmed(), this);
    if (items.empty()) {
        // Nothing taken: the line shows its component's number again.
        const int component = lines_.value(row, QStringLiteral("wpsubid")).toInt();
        QVariant shown;
        if (component > 0)
            cs::runCommand([&] { shown = cs::ItemNumberOf(Tdm::current(), component); });
        lines_.setValue(row, lines_.fieldIndex(QStringLiteral("WP_NO")), shown);
        grid_->refresh();
        return false;
    }
    // The first item fills the edited row and the rest are appended; picking 3 items fills the row
    // and adds 2 lines.
    fillLine(row, *items.front());
    for (size_t i = 1; i < items.size(); ++i) {
        lines_.appendRow({});
        fillLine(lines_.recordCount() - 1, *items[i]);
    }
    lines_.setCurrent(row);
    grid_->refresh();
    return true;
}

void Tfrm_sczc::pickComponents()
{
    const std::vector<std::unique_ptr<TJC_WPINFO>> items = PickItems(kPickAllItems, QString(), this);
    for (const auto& item : items) {
        lines_.appendRow({});
        fillLine(lines_.recordCount() - 1, *item);
    }
    if (!items.empty()) {
        lines_.setCurrent(lines_.recordCount() - 1);
        grid_->refresh();
    }
}

void Tfrm_sczc::removeLine()
{
    // With no current line nothing is removed.
    if (lines_.current() < 0)
        return;
    lines_.removeRow(lines_.current());
    grid_->refresh();
}

bool Tfrm_sczc::save()
{
    // Commits an open cell edit so a quantity or note still being typed is saved.
    grid_->commitEdit();
    QVector<cs::CompositionLine> rows;
    for (int r = 0; r < lines_.recordCount(); ++r) {
        const int component = lines_.value(r, QStringLiteral("wpsubid")).toInt();
        // Lines without a component, such as an added line left empty, are left out of the save.
        if (component > 0)
            rows.push_back(
                {component, lines_.value(r, QStringLiteral("wpsl")).toDouble(), lines_.value(r, QStringLiteral("wpbz")).toString()});
    }
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(QStringLiteral("物品资料.保存"));
            cs::SaveComposition(Tdm::current(), itemId_, rows);
        }))
        return false;
    cs::messages().info(QStringLiteral("保存成功"), kCaption);
    // The reload shows the composition as stored, without the lines left out.
    cs::runCommand([this] { load(); });
    return true;
}

void Tfrm_sczc::deleteAll()
{
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(QStringLiteral("物品资料.保存"));
            cs::DeleteComposition(Tdm::current(), itemId_);
        }))
        return;
    cs::messages().info(QStringLiteral("删除成功!!"), kCaption);
    // The reload shows the now empty composition.
    cs::runCommand([this] { load(); });
}
