/*
 * Shows the parties of one kind one tree level at a time and offers commands to add, edit, delete,
 * move, import and re-index them. levels_ holds the codes of the opened categories. load reads the
 * level below the last of those codes, or below the top code when none is open, into parties_,
 * which the grid shows. reloadAt loads again and then selects a row by field value. Each command
 * that touches the database runs inside cs::runCommand and stops when that reports failure. Search
 * and filter act only on the loaded parties_, and closing saves the grid's column settings once.
 */
#include "ui/parties/Tfrm_dwgl.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/parties/Parties.h"
#include "core/parties/PartyQueries.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "ui/parties/PartyImportBox.h"
#include "ui/parties/Tfrm_cz.h"
#include "ui/parties/Tfrm_dwzl.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");
// Parent code of the top level, which currentParent returns while no category is open.
const QString kTop = QStringLiteral("00000");
// Command right checked before import, paste and mnemonic regeneration. The party card enables its
// 保存 button by the same command name.
const QString kSave = QStringLiteral("单位资料.保存");

} // namespace

const QString Tfrm_dwgl::kSettingsName = QStringLiteral("frm_dwgl");

Tfrm_dwgl::Tfrm_dwgl(const QString& kind, Use use, QWidget* parent) : QDialog(parent), kind_(kind), use_(use)
{
    setWindowTitle(QStringLiteral("单位资料管理"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 160},
        {.field = QStringLiteral("dw_lxr"), .title = QStringLiteral("联系人"), .width = 70},
        {.field = QStringLiteral("dw_lxdh"), .title = QStringLiteral("联系电话"), .width = 100},
        {.field = QStringLiteral("dw_lx"),
         .title = QStringLiteral("类型"),
         .width = 60,
         .valueTexts = {{QStringLiteral("K"), QStringLiteral("客户")}, {QStringLiteral("G"), QStringLiteral("供应商")}}},
        {.field = QStringLiteral("dw_tyf"), .title = QStringLiteral("停用否"), .width = 50, .check = true},
        {.field = QStringLiteral("dw_hsf"), .title = QStringLiteral("含税否"), .width = 50, .check = true},
        {.field = QStringLiteral("dw_czhm"), .title = QStringLiteral("传真号码"), .width = 100},
        {.field = QStringLiteral("dw_sjhm"), .title = QStringLiteral("手机号码"), .width = 100},
        {.field = QStringLiteral("dw_khdz"), .title = QStringLiteral("单位地址"), .width = 200},
    });
    // Applied after setColumns so that this operator's stored settings act on the columns just
    // defined.
    ApplyColumnSettings(kSettingsName, cs::CurrentSession().operatorName, grid_);
    // Both signals refresh the position text: one fires when moving within the list, the other
    // when the model is reset.
    connect(grid_, &TGrid::currentRecordChanged, this, &Tfrm_dwgl::updateStatus);
    connect(grid_->model(), &QAbstractItemModel::modelReset, this, &Tfrm_dwgl::updateStatus);
    // Every double click is passed on, and openLevel decides whether the row is a category it can
    // open.
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) { openLevel(i.row()); });

    auto* panel = new QWidget(this);
    buildSearchPanel(panel);
    buildContextMenu();

    auto* buttons = new QVBoxLayout;
    // Buttons are not auto-default, so pressing Enter in the dialog does not fire one of these
    // commands.
    const auto addButton = [&](const QString& text, void (Tfrm_dwgl::*command)()) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("新增.&A"), &Tfrm_dwgl::addParty);
    addButton(QStringLiteral("分类新增"), &Tfrm_dwgl::addUnderSelected);
    addButton(QStringLiteral("编辑.&E"), &Tfrm_dwgl::editParty);
    addButton(QStringLiteral("删除"), &Tfrm_dwgl::deleteParty);
    // Only the picker gets 选择. Accepting the dialog through it is what lets pick return the
    // current row's ID.
    if (use_ == Use::Picker)
        addButton(QStringLiteral("选择"), &Tfrm_dwgl::choose);
    addButton(QStringLiteral("返回"), &Tfrm_dwgl::goBack);
    buttons->addStretch();

    status_ = new QLabel(this);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(middle, 1);
    layout->addWidget(status_);
    resize(900, 520);

    // Reads the top level. An exception here ends construction, and pick catches it through
    // runCommand.
    load();
}

void Tfrm_dwgl::buildSearchPanel(QWidget* panel)
{
    searchField_ = new QComboBox(panel);
    // The item data is the field name that search filters or locates on.
    searchField_->addItem(QStringLiteral("单位编号"), QStringLiteral("dw_no"));
    searchField_->addItem(QStringLiteral("单位名称"), QStringLiteral("dw_mc"));
    searchField_->addItem(QStringLiteral("联系人"), QStringLiteral("dw_lxr"));
    searchText_ = new QLineEdit(panel);
    locate_ = new QRadioButton(QStringLiteral("定位"), panel);
    filter_ = new QRadioButton(QStringLiteral("过滤"), panel);
    // Filtering is the default. When 定位 is selected instead, search only moves the current row to
    // a match.
    filter_->setChecked(true);
    auto* find = new QPushButton(QStringLiteral("查找"), panel);
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &Tfrm_dwgl::search);
    connect(searchText_, &QLineEdit::returnPressed, this, &Tfrm_dwgl::search);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(searchField_);
    row->addWidget(searchText_, 1);
    row->addWidget(locate_);
    row->addWidget(filter_);
    row->addWidget(find);
}

void Tfrm_dwgl::buildContextMenu()
{
    menu_ = new QMenu(this);
    const auto add = [this](const QString& text, void (Tfrm_dwgl::*command)()) {
        connect(menu_->addAction(text), &QAction::triggered, this, command);
    };
    add(QStringLiteral("查找"), &Tfrm_dwgl::openFindDialog);
    add(QStringLiteral("取消查找"), &Tfrm_dwgl::cancelFind);
    menu_->addSeparator();
    // Export is a free function on the grid, so it is connected directly rather than through add.
    connect(menu_->addAction(QStringLiteral("导出EXCEL")), &QAction::triggered, this, [this] { ExportGridToExcel(grid_); });
    add(QStringLiteral("导入EXCEL"), &Tfrm_dwgl::importExcel);
    menu_->addSeparator();
    add(QStringLiteral("剪切"), &Tfrm_dwgl::cut);
    add(QStringLiteral("粘贴"), &Tfrm_dwgl::paste);
    menu_->addSeparator();
    add(QStringLiteral("重新生成助记码"), &Tfrm_dwgl::regenerateMnemonics);
    // With the custom policy the menu opens at the click. The position is mapped from the viewport
    // because a scroll area reports context-menu positions in viewport coordinates.
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->view()->viewport()->mapToGlobal(at)); });
}

int Tfrm_dwgl::pick(const QString& kind, QWidget* parent)
{
    std::unique_ptr<Tfrm_dwgl> screen;
    // Returns 0 when construction fails (the screen is then never shown) and also when the dialog
    // is cancelled. Otherwise it returns the current row's ID.
    if (!cs::runCommand([&] { screen = std::make_unique<Tfrm_dwgl>(kind, Use::Picker, parent); }))
        return 0;
    return screen->exec() == QDialog::Accepted ? screen->currentPartyId() : 0;
}

QPushButton* Tfrm_dwgl::button(const QString& text) const
{
    // Compares the whole caption including the accelerator, e.g. "新增.&A", across every child
    // button, including 查找 of the search panel. The first match wins.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QAction* Tfrm_dwgl::menuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QString Tfrm_dwgl::currentParent() const { return levels_.isEmpty() ? kTop : levels_.last(); }

int Tfrm_dwgl::currentPartyId() const { return parties_.fieldValue(QStringLiteral("ID")).toInt(); }

void Tfrm_dwgl::load()
{
    // Replaces parties_ with the children of the last opened code, or of "00000" at the top. The
    // kind and the current operator go to the query.
    parties_ = cs::PartiesAt(Tdm::current(), kind_, levels_.isEmpty() ? QStringLiteral("00000") : levels_.last(), cs::CurrentOperator());
    // Points the grid at the member again, since the assignment above replaced its contents.
    grid_->setDataSet(&parties_);
}

void Tfrm_dwgl::reloadAt(const QString& field, const QVariant& value)
{
    load();
    // When no row matches, the current row stays where load left it and the grid is not refreshed
    // here.
    const int row = parties_.locate(field, value);
    if (row >= 0) {
        parties_.setCurrent(row);
        grid_->refresh();
    }
}

void Tfrm_dwgl::updateStatus()
{
    QString text;
    TWEXTOOL::RecordPositionText(parties_, text);
    status_->setText(text);
}

void Tfrm_dwgl::done(int result)
{
    // closed_ makes every later call return at once, so column settings are saved only on the
    // first close.
    if (closed_)
        return;
    closed_ = true;
    SaveColumnSettings(kSettingsName, grid_);
    // When hosted in a tab the screen is not a window, so it asks the host to close it instead of
    // ending a modal loop.
    if (isWindow())
        QDialog::done(result);
    else
        cs::CloseHostedScreen(this);
}

void Tfrm_dwgl::goBack()
{
    // Back first only removes an active filter. Leaving a level needs a second press when a filter
    // is on.
    if (parties_.isFiltered()) {
        parties_.clearFilter();
        grid_->refresh();
        return;
    }
    if (levels_.isEmpty()) {
        reject();
        return;
    }
    // The level is popped before reloading and stays popped even if the reload fails. Example:
    // levels_ ["A", "B"] becomes ["A"]; the list under "A" loads, and the row whose dw_bcbm is "B"
    // becomes current.
    const QString left = levels_.takeLast();
    cs::runCommand([&] { reloadAt(QStringLiteral("dw_bcbm"), left); });
}

void Tfrm_dwgl::openLevel(int row)
{
    // Only rows whose trimmed dw_SFXJ is "*" are categories. Any other row, and an out-of-range
    // index, is ignored.
    if (row < 0 || row >= parties_.recordCount()
        || parties_.value(row, QStringLiteral("dw_SFXJ")).toString().trimmed() != QLatin1String("*"))
        return;
    // The category's dw_bcbm becomes the parent code of the next load.
    levels_ << parties_.value(row, QStringLiteral("dw_bcbm")).toString();
    // A failed load pops the code again, so levels_ still matches the level shown.
    if (!cs::runCommand([this] { load(); }))
        levels_.removeLast();
}

void Tfrm_dwgl::addParty()
{
    std::unique_ptr<Tfrm_dwzl> card;
    // The card is created under the level shown. If creation fails, or the card is cancelled, the
    // list is left untouched.
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_dwzl>(0, kind_, currentParent(), this); }))
        return;
    if (card->exec() != QDialog::Accepted)
        return;
    // The new party is the newest of its level; the list shows the top level, newest last.
    cs::runCommand([this] {
        levels_.clear();
        load();
        parties_.setCurrent(parties_.recordCount() - 1);
        grid_->refresh();
    });
}

void Tfrm_dwgl::addUnderSelected()
{
    const int id = currentPartyId();
    if (id <= 0)
        return;
    // The selected row's own code becomes the new party's parent. Afterwards the same level
    // reloads with the selected row kept by ID.
    const QString code = parties_.fieldValue(QStringLiteral("dw_bcbm")).toString();
    std::unique_ptr<Tfrm_dwzl> card;
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_dwzl>(0, QStringLiteral("K"), code, this); }))
        return;
    if (card->exec() == QDialog::Accepted)
        cs::runCommand([&] { reloadAt(QStringLiteral("ID"), id); });
}

void Tfrm_dwgl::editParty()
{
    const int id = currentPartyId();
    if (id <= 0)
        return;
    std::unique_ptr<Tfrm_dwzl> card;
    if (!cs::runCommand([&] { card = std::make_unique<Tfrm_dwzl>(id, kind_, currentParent(), this); }))
        return;
    // The list reloads and re-selects the edited ID whether the card was saved or cancelled.
    card->exec();
    cs::runCommand([&] { reloadAt(QStringLiteral("ID"), id); });
}

void Tfrm_dwgl::deleteParty()
{
    // Checks run in this order: the right, then an empty list, then the confirmation. Only after
    // all three is the database touched.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("单位资料.删除")); }))
        return;
    if (parties_.recordCount() == 0) {
        cs::messages().info(QStringLiteral("没有要删除的记录"), kCaption);
        return;
    }
    if (!TWEXTOOL::Confirm(QStringLiteral("删除当前记录吗?"), 1))
        return;
    const int row = parties_.current();
    const int id = currentPartyId();
    if (!cs::runCommand([id] { cs::DeleteParty(Tdm::current(), id); }))
        return;
    // The row is removed locally instead of reloading. Keeping the same index makes the row that
    // followed the deleted one current.
    parties_.removeRow(row);
    parties_.setCurrent(row);
    grid_->refresh();
}

void Tfrm_dwgl::choose()
{
    // An empty list ignores 选择, so the picker is never accepted without a row.
    if (parties_.recordCount() > 0)
        accept();
}

void Tfrm_dwgl::search()
{
    const QString field = searchField_->currentData().toString();
    const QString text = searchText_->text().trimmed();
    // The text is trimmed before use. The filter keeps the loaded rows that match it, while locate
    // only moves the current row when it finds a match.
    if (filter_->isChecked()) {
        parties_.setFilter(field, text);
    } else {
        const int row = parties_.locate(field, text);
        if (row < 0)
            return;
        parties_.setCurrent(row);
    }
    grid_->refresh();
}

void Tfrm_dwgl::openFindDialog() { Tfrm_cz::run(grid_, QStringLiteral("JC_DWINFO"), this); }

void Tfrm_dwgl::cancelFind()
{
    parties_.clearFilter();
    grid_->refresh();
}

void Tfrm_dwgl::importExcel()
{
    // Import is refused on an empty list, and only afterwards is the save right checked. Imported
    // parties go under the level shown.
    if (parties_.recordCount() == 0) {
        cs::messages().info(QStringLiteral("列表中没有记录，不能导入"), kCaption);
        return;
    }
    if (!cs::runCommand([] { cs::RequireCommandRight(kSave); }))
        return;
    if (ImportPartiesFromExcel(currentParent(), this))
        cs::runCommand([this] { reloadAt(QStringLiteral("ID"), currentPartyId()); });
}

void Tfrm_dwgl::cut()
{
    QVector<int> ids;
    for (const QString& id : grid_->SelectedRowValues(QStringLiteral("ID")))
        ids << id.toInt();
    // Only IDs are remembered, and nothing moves until paste. An empty selection keeps the earlier
    // cut.
    if (!ids.isEmpty())
        cut_ = ids;
}

void Tfrm_dwgl::paste()
{
    if (cut_.isEmpty())
        return;
    const QString parent = currentParent();
    // The right check and the move run as one command. Every remembered party moves under the
    // level shown.
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(kSave);
            cs::MoveParties(Tdm::current(), cut_, parent);
        }))
        return;
    // cut_ is cleared only after a successful move, so a failed paste can be repeated.
    cut_.clear();
    cs::runCommand([this] { reloadAt(QStringLiteral("ID"), currentPartyId()); });
}

void Tfrm_dwgl::regenerateMnemonics()
{
    if (!cs::runCommand([] { cs::RequireCommandRight(kSave); }))
        return;
    const bool done = cs::runCommand([] {
        // The wait window goes before an error is shown.
        struct CloseWaitAtEnd {
            // The destructor runs both on a normal return and when the regeneration throws, so the
            // wait window closes before runCommand reports an error.
            ~CloseWaitAtEnd() { TWEXTOOL::CloseWait(); }
        } closeWait;
        TWEXTOOL::ShowWait(QStringLiteral("正在生成助记码,请稍候"));
        cs::RegeneratePartyMnemonics(Tdm::current());
    });
    // The list reloads only after success, keeping the current ID selected.
    if (done)
        cs::runCommand([this] { reloadAt(QStringLiteral("ID"), currentPartyId()); });
}
