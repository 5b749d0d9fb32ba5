/*
 * Builds the stock-take screen: a bar with the count date, warehouse box and commands, then the
 * list of sheet dates and a category tree on the left and the sheet's rows in the grid. The chosen
 * sheet date, the warehouse (0 for all) and category_ (empty for all) decide what showRows loads
 * into rows_, and every change of these and every command that alters data ends in showRows.
 * loadSheets rebuilds the date list and keeps the chosen date when it still exists. mayChange_,
 * from the operator's right 盘点单.修改, enables the data-changing buttons and the count column.
 */
#include "ui/inventory/Tfrm_pdda.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/StockTake.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/ImportFile.h"
#include "ui/widgets/ListColumn.h"
#include "ui/widgets/TGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using cs::ListColumn;

// "盘点数量", the one column a clerk types into.
GridColumn countColumn(bool editable)
{
    // Counts show up to four decimals; readOnly follows the operator's change right, so a user
    // without it sees counts but cannot type them.
    GridColumn c = ListColumn("pdsl", "盘点数量", 80, QStringLiteral("0.####"));
    c.readOnly = !editable;
    return c;
}

} // namespace

Tfrm_pdda::Tfrm_pdda(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("盘点档案"));
    resize(1100, 680);
    Tdm& dm = Tdm::current();
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    // With no current operator the change right is taken as absent.
    mayChange_ = op && cs::CommandAllowed(*op, QStringLiteral("盘点单.修改"));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    date_ = new QDateEdit(TWEXTOOL(dm).ServerDate(), this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    bar->addWidget(new QLabel(QStringLiteral("盘点日期："), this));
    bar->addWidget(date_);
    warehouse_ = new QComboBox(this);
    warehouse_->setMinimumWidth(140);
    // The empty entry with id 0 stands for every warehouse; the grid then shows all warehouses,
    // while adjust and import refuse it.
    warehouse_->addItem(QString(), 0);
    const cs::DataSet warehouses = cs::DocumentWarehouses(dm, nullptr, 0);
    for (int r = 0; r < warehouses.recordCount(); ++r)
        warehouse_->addItem(warehouses.value(r, QStringLiteral("ck_mc")).toString(), warehouses.value(r, QStringLiteral("id")).toInt());
    bar->addWidget(new QLabel(QStringLiteral("仓库名称："), this));
    bar->addWidget(warehouse_);
    const auto addButton = [&](const QString& caption, void (Tfrm_pdda::*run)()) {
        auto* b = new QPushButton(caption, this);
        // The caption doubles as the object name so button() can find it with findChild.
        b->setObjectName(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        bar->addWidget(b);
        return b;
    };
    // The four data-changing buttons are disabled together when the operator lacks the change
    // right; 退出 below stays enabled.
    for (QPushButton* b :
         {addButton(QStringLiteral("生成盘点单"), &Tfrm_pdda::generate), addButton(QStringLiteral("删除"), &Tfrm_pdda::deleteSheet),
          addButton(QStringLiteral("调整库存"), &Tfrm_pdda::adjust), addButton(QStringLiteral("导入盘点数量"), &Tfrm_pdda::importCounts)})
        b->setEnabled(mayChange_);
    auto* quit = new QPushButton(QStringLiteral("退出.&Q"), this);
    // Named without the shortcut suffix so button("退出") finds it.
    quit->setObjectName(QStringLiteral("退出"));
    quit->setAutoDefault(false);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(quit);
    bar->addStretch();

    auto* split = new QSplitter(this);
    layout->addWidget(split, 1);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("盘点日期"), left));
    sheets_ = new QListWidget(left);
    leftLayout->addWidget(sheets_, 1);
    tree_ = new QTreeWidget(left);
    tree_->setHeaderHidden(true);
    leftLayout->addWidget(tree_, 2);
    categories_ = cs::StockTakeCategories(dm);
    // The root node carries the key 00000, which chooseCategory turns into an empty filter.
    cs::BuildCodeTree(tree_, categories_, 5, QStringLiteral("主目录"), QStringLiteral("00000"))->setExpanded(true);

    grid_ = new TGrid(split);
    grid_->setDataSet(&rows_);
    grid_->setColumns({ListColumn("ck_mc", "仓库名称", 90), ListColumn("bz", "备注", 120), ListColumn("wp_no", "物品编号", 90),
                       ListColumn("wp_mc", "物品名称", 140), ListColumn("wp_xh", "型号", 80), ListColumn("wp_gg", "规格", 80),
                       ListColumn("kcsl", "库存数量", 80, QStringLiteral("0.####")), countColumn(mayChange_),
                       ListColumn("cl", "差量", 70, QStringLiteral("0.####")), ListColumn("djrq", "日期", 90)});
    split->setStretchFactor(1, 1);

    // loadSheets blocks this signal while it refills the list and calls showRows itself once.
    connect(sheets_, &QListWidget::currentRowChanged, this, [this] { showRows(); });
    // Choosing a warehouse clears the category filter; chooseWarehouse does the same.
    connect(warehouse_, &QComboBox::activated, this, [this] {
        category_.clear();
        showRows();
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { chooseCategory(cs::TreeNodeKey(node)); });
    connect(grid_, &TGrid::cellEdited, this, &Tfrm_pdda::countEdited);
    // Runs last, once every widget that showRows touches exists.
    loadSheets();
}

void Tfrm_pdda::open(QWidget* parent)
{
    Tfrm_pdda screen(parent);
    screen.exec();
}

QPushButton* Tfrm_pdda::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

QDate Tfrm_pdda::sheetDate() const
{
    const QListWidgetItem* item = sheets_->currentItem();
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

void Tfrm_pdda::loadSheets(const QDate& keep)
{
    // An explicit date wins, as after generating a sheet; otherwise the date already chosen is
    // kept if it is still there after the reload.
    const QDate current = keep.isValid() ? keep : sheetDate();
    QVector<QDate> dates;
    if (!cs::runCommand([&] { dates = cs::StockTakeDates(Tdm::current()); }))
        return;
    // Without the blocker, clearing and refilling would change the current row and call showRows
    // once per change.
    const QSignalBlocker block(sheets_);
    sheets_->clear();
    // If the kept date is gone the first date is chosen, and with no sheets at all -1 leaves
    // nothing chosen.
    int at = dates.isEmpty() ? -1 : 0;
    for (int i = 0; i < dates.size(); ++i) {
        auto* item = new QListWidgetItem(dates[i].toString(QStringLiteral("yyyy-MM-dd")), sheets_);
        item->setData(Qt::UserRole, dates[i]);
        if (dates[i] == current)
            at = i;
    }
    sheets_->setCurrentRow(at);
    showRows();
}

void Tfrm_pdda::chooseSheet(const QDate& date)
{
    // A date not in the list changes nothing; a match changes the current row, whose signal
    // reloads the grid.
    for (int i = 0; i < sheets_->count(); ++i)
        if (sheets_->item(i)->data(Qt::UserRole).toDate() == date)
            sheets_->setCurrentRow(i);
}

void Tfrm_pdda::chooseWarehouse(const QString& name)
{
    // An unknown name gives -1 from findText and falls back to entry 0, all warehouses.
    warehouse_->setCurrentIndex(std::max(0, warehouse_->findText(name)));
    category_.clear();
    showRows();
}

void Tfrm_pdda::chooseCategory(const QString& code)
{
    // The root key means every category.
    category_ = code == QLatin1String("00000") ? QString() : code;
    showRows();
}

void Tfrm_pdda::showRows()
{
    const QDate date = sheetDate();
    cs::runCommand([&] {
        // With no sheet chosen the grid is emptied instead of read.
        rows_ = date.isValid() ? cs::StockTakeRows(Tdm::current(), date, warehouse_->currentData().toInt(), category_) : cs::DataSet();
    });
    // A warehouse name shows once at the head of its rows.
    const int name = rows_.fieldIndex(QStringLiteral("ck_mc"));
    // Walks from the bottom so each comparison reads the ckid of the row above, which is never
    // blanked; only ck_mc is. E.g. ckid 3, 3, 4 with names A, A, B shows A, empty, B. The first
    // row always keeps its name.
    for (int r = rows_.recordCount() - 1; r > 0 && name >= 0; --r)
        if (rows_.value(r, QStringLiteral("ckid")) == rows_.value(r - 1, QStringLiteral("ckid")))
            rows_.setValue(r, name, QString());
    grid_->refresh();
}

void Tfrm_pdda::countEdited(int row, const QString& field)
{
    // Only the count column is saved here.
    if (field != QLatin1String("pdsl"))
        return;
    const double counted = rows_.value(row, QStringLiteral("pdsl")).toDouble();
    const int autoid = rows_.value(row, QStringLiteral("autoid")).toInt();
    try {
        // On a refusal both the error and a failure note are shown, and the row below is reset to
        // what the database holds.
        cs::SaveStockTakeCount(Tdm::current(), autoid, counted);
    } catch (const cs::Error& e) {
        cs::messages().info(e.text(), QStringLiteral("提示"));
        cs::messages().info(QStringLiteral("保存失败!!!"), QStringLiteral("提示"));
    }
    // The row as stored: the new difference, or the count as it was.
    const cs::DataSet stored = cs::StockTakeRows(Tdm::current(), sheetDate(), rows_.value(row, QStringLiteral("ckid")).toInt());
    // The row is looked up by autoid among the warehouse's rows of the sheet; if it is not found
    // the typed values stay.
    const int at = stored.locate(QStringLiteral("autoid"), autoid);
    if (at >= 0) {
        rows_.setValue(row, rows_.fieldIndex(QStringLiteral("pdsl")), stored.value(at, QStringLiteral("pdsl")));
        rows_.setValue(row, rows_.fieldIndex(QStringLiteral("cl")), stored.value(at, QStringLiteral("cl")));
    }
    cs::DataSetModel* m = grid_->model();
    // The whole row is repainted because cl changes along with pdsl.
    Q_EMIT m->dataChanged(m->index(row, 0), m->index(row, m->columnCount() - 1));
}

void Tfrm_pdda::generate()
{
    const QDate date = date_->date();
    cs::StockTakeGenerated made;
    if (!cs::runCommand([&] {
            // The right is checked inside the same command, so a refusal is reported like any
            // other error and nothing is generated.
            cs::RequireCommandRight(QStringLiteral("盘点单.修改"));
            made = cs::GenerateStockTake(Tdm::current(), date);
        }))
        return;
    // A sheet already existing for that date is not regenerated, and the date list is left as it
    // is.
    if (made.existed) {
        cs::messages().info(cs::kStockTakeExists, QStringLiteral("提示"));
        return;
    }
    // Passing the date makes the new sheet the chosen one.
    loadSheets(date);
}

void Tfrm_pdda::deleteSheet()
{
    const QDate date = sheetDate();
    if (!date.isValid())
        return;
    if (!cs::messages().question(QStringLiteral("确定删除当前盘点档案吗？"), QStringLiteral("提示")))
        return;
    if (cs::runCommand([&] { cs::DeleteStockTake(Tdm::current(), date); }))
        loadSheets();
}

bool Tfrm_pdda::chosenSheetAndWarehouse(QDate* date, int* warehouse) const
{
    *warehouse = warehouse_->currentData().toInt();
    // The warehouse is checked first, so with neither chosen only the warehouse message shows.
    if (*warehouse <= 0) {
        cs::messages().info(QStringLiteral("请指定仓库名称"), QStringLiteral("提示"));
        return false;
    }
    *date = sheetDate();
    if (!date->isValid())
        cs::messages().info(QStringLiteral("没有盘点档，请先生成盘点单"), QStringLiteral("提示"));
    // The date is invalid only when no sheet is chosen, which happens when none exists.
    return date->isValid();
}

void Tfrm_pdda::adjust()
{
    // Commits any open cell edit before the adjustment is checked and run.
    grid_->commitEdit();
    QDate date;
    int warehouse = 0;
    if (!chosenSheetAndWarehouse(&date, &warehouse))
        return;
    // Refused before the question when it cannot run; asked again inside the adjustment.
    if (!cs::runCommand([&] { cs::CheckStockTakeAdjustable(Tdm::current(), date, warehouse); }))
        return;
    const QString question = QStringLiteral("按 %1 的盘点数量调整仓库 %2 的库存吗？\n差量将生成报损单、报溢单并过账，每个仓库只能调整一次。")
                                 .arg(date.toString(Qt::ISODate), warehouse_->currentText());
    if (!cs::messages().question(question, QStringLiteral("提示")))
        return;
    cs::StockTakeAdjustment made;
    // category_ is passed along, so only items of the category chosen in the tree are adjusted.
    if (!cs::runCommand([&] { made = cs::AdjustStockTake(Tdm::current(), date, warehouse, category_); }))
        return;
    cs::messages().info(made.summary(), QStringLiteral("提示"));
    showRows();
}

void Tfrm_pdda::importCounts()
{
    QDate date;
    int warehouse = 0;
    if (!chosenSheetAndWarehouse(&date, &warehouse))
        return;
    const QString path = AskForImportFile(this, QStringLiteral("导入盘点数量"));
    if (path.isEmpty())
        return;
    cs::CountImportResult result;
    if (!cs::runCommand([&] { result = cs::ImportStockTakeCounts(Tdm::current(), date, warehouse, path); }))
        return;
    // With failing rows the message says no count was imported and the summary follows.
    cs::messages().info(result.failures.isEmpty() ? result.summary() : QStringLiteral("有错误的行，未导入任何数量：\n") + result.summary(),
                        QStringLiteral("提示"));
    showRows();
}
