#include "ui/reports/ReportScreen.h"

#include "core/parties/PartyQueries.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/reports/ReportChoices.h"
#include "core/reports/ReportOutput.h"
#include "core/reports/Reports.h"
#include "core/system/Session.h"
#include "ui/parties/RegisterParty.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"
#include "ui/reports/ReportChart.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/OperatorPick.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kTotalRow(255, 255, 113);

QDateEdit* dateEdit(QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

void addLabelled(QHBoxLayout* bar, QWidget* parent, const QString& label, QWidget* field)
{
    bar->addWidget(new QLabel(label, parent));
    bar->addWidget(field);
}

// The parent codes from the top down to `code` ("00000", then one more group
// of 5 digits per level): the way "返回" climbs back.
QStringList levelsTo(const QString& code)
{
    QStringList levels{QStringLiteral("00000")};
    if (code != levels.first())
        for (int n = 5; n <= code.size(); n += 5)
            levels << code.left(n);
    return levels;
}

} // namespace

ReportScreen::ReportScreen(const QString& reportName, QWidget* parent)
    : QDialog(parent), report_(&cs::FindReport(reportName)), shown_(report_), params_(cs::DefaultReportParams(Tdm::current()))
{
    setWindowTitle(report_->title);
    setObjectName(settingsName());
    levels_ << params_.parentCode;

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    buildFilters(bar);
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    connect(findButton, &QPushButton::clicked, this, [this] {
        if (findCommand_)
            cs::runCommand([this] { findCommand_(*this); });
        else
            find();
    });
    bar->addWidget(findButton);
    filters_ = bar;
    findButton_ = findButton;
    bar->addStretch();
    layout->addLayout(bar);

    commands_ = new QHBoxLayout;
    if (report_->isTree()) {
        auto* back = new QPushButton(QStringLiteral("返回"), this);
        connect(back, &QPushButton::clicked, this, [this] { cs::runCommand([this] { goBack(); }); });
        commands_->addWidget(back);
    }
    const auto addTool = [this](const QString& caption, std::function<void()> run) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [run] { cs::runCommand(run); });
        commands_->addWidget(b);
    };
    commands_->addStretch();
    addTool(QStringLiteral("打印"), [this] { print(); });
    addTool(QStringLiteral("打印设计"), [this] { designPrint(); });
    addTool(QStringLiteral("导出EXCEL"), [this] { exportExcel(); });
    addTool(QStringLiteral("关闭"), [this] { close(); });
    layout->addLayout(commands_);

    grid_ = new TGrid(this);
    QVector<GridColumn> columns;
    bool sums = false;
    for (const cs::ReportColumn& c : report_->columns) {
        GridColumn g;
        g.field = c.field;
        g.title = c.title;
        g.width = c.width;
        g.visible = c.visible;
        g.tag = c.footerSum ? 1 : 0;
        g.format = cs::ColumnFormat(c.type);
        columns << g;
        sums = sums || c.footerSum;
    }
    grid_->setColumns(columns);
    grid_->setDataSet(&rows_);
    if (sums)
        grid_->EnableFooterSums();
    if (!report_->totals.markerField.isEmpty())
        grid_->markRows(report_->totals.markerField, cs::TotalMarker(report_->totals), kTotalRow);
    connect(grid_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (rowCommand_ && !report_->isTree()) {
            if (currentRow() >= 0)
                cs::runCommand([this] { rowCommand_(*this); });
            return;
        }
        cs::runCommand([&] { openRow(i.row()); });
    });
    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("打印"), this, [this] { cs::runCommand([this] { print(); }); });
    menu_->addAction(QStringLiteral("打印设计"), this, [this] { cs::runCommand([this] { designPrint(); }); });
    menu_->addAction(QStringLiteral("导出EXCEL"), this, [this] { cs::runCommand([this] { exportExcel(); }); });
    AddColumnSettingsAction(menu_, settingsName(), grid_);
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->view()->viewport()->mapToGlobal(at)); });
    layout->addWidget(grid_, 1);
    ApplyColumnSettings(settingsName(), cs::CurrentSession().operatorName, grid_);
    setParams(params_);
    resize(1000, 640);
}

ReportScreen::~ReportScreen() = default;

QString ReportScreen::settingsName() const { return report_->settingsKey(); }

void ReportScreen::buildFilters(QHBoxLayout* bar)
{
    const cs::ReportDef& r = *report_;
    if (r.takes(cs::ReportFilter::Party) || r.takes(cs::ReportFilter::Item)) {
        fixed_ = new QLineEdit(this);
        fixed_->setReadOnly(true);
        const bool party = r.takes(cs::ReportFilter::Party);
        addLabelled(bar, this,
                    party ? filterLabel(cs::ReportFilter::Party, QStringLiteral("单位名称："))
                          : filterLabel(cs::ReportFilter::Item, QStringLiteral("物品名称：")),
                    party && !r.partyKind.isEmpty() ? withPick(fixed_, [this] { pickParty(); }) : fixed_);
    }
    if (r.takes(cs::ReportFilter::PartyNumber)) {
        partyNumber_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::PartyNumber, QStringLiteral("单位编号：")), partyNumber_);
    }
    if (r.takes(cs::ReportFilter::PartyName)) {
        partyName_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::PartyName, QStringLiteral("单位名称：")),
                    r.partyKind.isEmpty() ? partyName_ : withPick(partyName_, [this] { pickParty(); }));
        connect(partyName_, &QLineEdit::textEdited, this, [this] { changed(); });
    }
    if (r.takes(cs::ReportFilter::ItemNumber)) {
        itemNumber_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::ItemNumber, QStringLiteral("物品编号：")), itemNumber_);
    }
    if (r.takes(cs::ReportFilter::ItemText)) {
        itemText_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::ItemText, QStringLiteral("商品名称、规格：")), itemText_);
        connect(itemText_, &QLineEdit::textEdited, this, [this] { changed(); });
    }
    if (r.takes(cs::ReportFilter::Period)) {
        from_ = dateEdit(this);
        to_ = dateEdit(this);
        addLabelled(bar, this, QStringLiteral("开始日期："), from_);
        addLabelled(bar, this, QStringLiteral("结束日期："), to_);
        connect(from_, &QDateEdit::dateChanged, this, [this] { changed(); });
        connect(to_, &QDateEdit::dateChanged, this, [this] { changed(); });
    }
    buildOrderFilters(bar);
    if (r.takes(cs::ReportFilter::YearMonth)) {
        year_ = new QSpinBox(this);
        year_->setRange(1000, 3000);
        month_ = new QComboBox(this);
        for (const char* m : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
            month_->addItem(QString::fromUtf8(m));
        addLabelled(bar, this, QStringLiteral("年份："), year_);
        addLabelled(bar, this, QStringLiteral("月份："), month_);
    }
    if (r.takes(cs::ReportFilter::Warehouse)) {
        warehouse_ = new QComboBox(this);
        warehouse_->addItem(QStringLiteral("全部仓库"), 0);
        for (const auto& w : cs::WarehouseChoices(Tdm::current()))
            warehouse_->addItem(w.second, w.first);
        addLabelled(bar, this, QStringLiteral("仓库名称："), warehouse_);
        // A new choice starts again at the top level.
        connect(warehouse_, &QComboBox::currentIndexChanged, this, [this] {
            levels_ = {QStringLiteral("00000")};
            if (report_->isTree())
                find();
        });
    }
    if (r.takes(cs::ReportFilter::Handler)) {
        handler_ = new QLineEdit(this);
        addLabelled(bar, this, QStringLiteral("经手人："), withPick(handler_, [this] { pickHandler(); }));
    }
    if (r.takes(cs::ReportFilter::Maker)) {
        maker_ = new QComboBox(this);
        maker_->addItem(QString());
        maker_->addItems(cs::MakerChoices(Tdm::current()));
        addLabelled(bar, this, QStringLiteral("制单员："), maker_);
    }
    if (r.takes(cs::ReportFilter::Model)) {
        model_ = new QLineEdit(this);
        addLabelled(bar, this, QStringLiteral("型号："), model_);
        soldOnly_ = new QCheckBox(QStringLiteral("只显示有销售数量"), this);
        bar->addWidget(soldOnly_);
    }
    if (r.takes(cs::ReportFilter::Batch)) {
        batch_ = new QCheckBox(QStringLiteral("批号"), this);
        bar->addWidget(batch_);
        connect(batch_, &QCheckBox::toggled, this, [this] {
            levels_ = {QStringLiteral("00000")};
            if (report_->isTree())
                find();
        });
    }
    if (r.takes(cs::ReportFilter::Unposted)) {
        unposted_ = new QCheckBox(r.takes(cs::ReportFilter::Party) ? QStringLiteral("含末审核否") : QStringLiteral("含末审单据否"), this);
        bar->addWidget(unposted_);
    }
}

QString ReportScreen::filterLabel(cs::ReportFilter filter, const QString& usual) const
{
    return report_->filterLabels.value(filter, usual);
}

// The filters of the order reports: kind, customer order number, state,
// a field choice with its text, and a due date.
void ReportScreen::buildOrderFilters(QHBoxLayout* bar)
{
    const cs::ReportDef& r = *report_;
    if (r.takes(cs::ReportFilter::OrderKind)) {
        orderKind_ = new QComboBox(this);
        orderKind_->addItem(QStringLiteral("全部"), 0);
        orderKind_->addItem(QStringLiteral("销售订单"), code(cs::OrderKind::Sales));
        orderKind_->addItem(QStringLiteral("采购订单"), code(cs::OrderKind::Purchase));
        addLabelled(bar, this, filterLabel(cs::ReportFilter::OrderKind, QStringLiteral("单据类型：")), orderKind_);
        connect(orderKind_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    }
    if (r.takes(cs::ReportFilter::CustomerOrderNo)) {
        customerOrder_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::CustomerOrderNo, QStringLiteral("客户订单号：")), customerOrder_);
    }
    if (r.takes(cs::ReportFilter::OrderState)) {
        orderState_ = new QComboBox(this);
        orderState_->addItems({QStringLiteral("二者"), QStringLiteral("未完成"), QStringLiteral("已完成")});
        addLabelled(bar, this, filterLabel(cs::ReportFilter::OrderState, QStringLiteral("状态：")), orderState_);
    }
    if (r.takes(cs::ReportFilter::FieldChoice)) {
        choice_ = new QComboBox(this);
        if (r.choiceNoneFirst)
            choice_->addItem(QString(), QString());
        for (const auto& c : r.fieldChoices)
            choice_->addItem(c.first, c.second);
        choiceText_ = new QLineEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::FieldChoice, QStringLiteral("过滤条件：")), choice_);
        bar->addWidget(choiceText_);
    }
    if (r.takes(cs::ReportFilter::DueDate)) {
        due_ = dateEdit(this);
        addLabelled(bar, this, filterLabel(cs::ReportFilter::DueDate, QStringLiteral("到期日期：")), due_);
    }
}

void ReportScreen::changed()
{
    if (findOnChange_ && !settingParams_)
        find();
}

// A field with its "..." button beside it.
QWidget* ReportScreen::withPick(QLineEdit* field, std::function<void()> pick)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    field->setParent(box);
    row->addWidget(field);
    auto* button = new QToolButton(box);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [pick] { pick(); });
    row->addWidget(button);
    if (field == handler_)
        handlerPick_ = button;
    else
        partyPick_ = button;
    return box;
}

void ReportScreen::pickParty()
{
    const QString typed = partyName_ ? partyName_->text().trimmed() : QString();
    const int id = EnterParty(report_->partyKind, typed, this);
    if (id <= 0)
        return;
    cs::runCommand([&] {
        const QString name = cs::PartyNameOf(Tdm::current(), id);
        params_.partyId = id;
        if (fixed_ && report_->takes(cs::ReportFilter::Party))
            fixed_->setText(name);
        if (partyName_)
            partyName_->setText(name);
        if (partyNumber_)
            partyNumber_->setText(cs::PartyNumberOf(Tdm::current(), id));
    });
}

void ReportScreen::pickHandler()
{
    const QString name = PickOperatorName(QStringLiteral("人员供选"), this);
    if (!name.isEmpty())
        handler_->setText(name);
}

// The typed filters and the ticked options, each beside the parameter it sets
// (a field the report does not take is null).
QVector<QPair<QLineEdit*, QString cs::ReportParams::*>> ReportScreen::textFields() const
{
    return {{partyName_, &cs::ReportParams::partyName},  {partyNumber_, &cs::ReportParams::partyNumber},
            {model_, &cs::ReportParams::model},          {itemText_, &cs::ReportParams::itemText},
            {handler_, &cs::ReportParams::handler},      {customerOrder_, &cs::ReportParams::customerOrderNo},
            {itemNumber_, &cs::ReportParams::itemNumber}};
}

QVector<QPair<QCheckBox*, bool cs::ReportParams::*>> ReportScreen::checkFields() const
{
    return {{soldOnly_, &cs::ReportParams::soldOnly}, {batch_, &cs::ReportParams::batch}, {unposted_, &cs::ReportParams::includeUnposted}};
}

cs::ReportParams ReportScreen::params() const
{
    cs::ReportParams p = params_;
    if (from_) {
        p.from = from_->date();
        p.to = to_->date();
    }
    if (year_) {
        p.year = year_->value();
        p.month = month_->currentIndex() + 1;
    }
    if (warehouse_)
        p.warehouseId = warehouse_->currentData().toInt();
    for (const auto& [field, member] : textFields())
        if (field)
            p.*member = field->text().trimmed();
    for (const auto& [box, member] : checkFields())
        if (box)
            p.*member = box->isChecked();
    if (maker_)
        p.maker = maker_->currentText();
    if (orderKind_)
        p.orderKind = orderKind_->currentData().toInt();
    if (orderState_)
        p.orderState = static_cast<cs::ReportParams::OrderState>(orderState_->currentIndex());
    if (choice_) {
        p.choiceField = choice_->currentData().toString();
        p.choiceText = choiceText_->text().trimmed();
    }
    if (due_)
        p.dueDate = due_->date();
    p.parentCode = levels_.last();
    return p;
}

void ReportScreen::setParams(const cs::ReportParams& p)
{
    params_ = p;
    settingParams_ = true;
    const QSignalBlocker blockWarehouse(warehouse_);
    const QSignalBlocker blockBatch(batch_);
    if (from_) {
        from_->setDate(p.from);
        to_->setDate(p.to);
    }
    if (year_) {
        year_->setValue(p.year);
        month_->setCurrentIndex(qBound(0, p.month - 1, 11));
    }
    if (warehouse_)
        warehouse_->setCurrentIndex(qMax(0, warehouse_->findData(p.warehouseId)));
    for (const auto& [field, member] : textFields())
        if (field)
            field->setText(p.*member);
    for (const auto& [box, member] : checkFields())
        if (box)
            box->setChecked(p.*member);
    if (maker_)
        maker_->setCurrentText(p.maker);
    if (orderKind_)
        orderKind_->setCurrentIndex(qMax(0, orderKind_->findData(p.orderKind)));
    if (orderState_)
        orderState_->setCurrentIndex(static_cast<int>(p.orderState));
    if (choice_) {
        const int chosen = choice_->findData(p.choiceField);
        choice_->setCurrentIndex(chosen >= 0 ? chosen : 0);
        choiceText_->setText(p.choiceText);
    }
    if (due_)
        due_->setDate(p.dueDate);
    levels_ = levelsTo(p.parentCode);
    settingParams_ = false;
}

void ReportScreen::setFixedCaption(const QString& text)
{
    if (fixed_)
        fixed_->setText(text);
}

bool ReportScreen::find() { return run(*report_, params()); }

bool ReportScreen::findWith(const QString& reportName, const std::function<void(cs::ReportParams&)>& adjust)
{
    cs::ReportParams p = params();
    if (adjust)
        adjust(p);
    const cs::ReportDef* other = nullptr;
    return cs::runCommand([&] { other = &cs::FindReport(reportName); }) && run(*other, p);
}

void ReportScreen::setFindCommand(std::function<void(ReportScreen&)> command) { findCommand_ = std::move(command); }

bool ReportScreen::run(const cs::ReportDef& report, const cs::ReportParams& p)
{
    return cs::runCommand([&] {
        cs::messages().showWait(QStringLiteral("正在统计"));
        struct CloseWait {
            ~CloseWait() { cs::messages().closeWait(); }
        } closeWait;
        cs::DataSet rows;
        cs::OpenReport(Tdm::current(), report, p, rows);
        params_ = p;
        shown_ = &report;
        rowFilter_ = false;
        rows_ = std::move(rows);
        showRows();
        for (const auto& then : found_)
            then(*this);
    });
}

void ReportScreen::showRows()
{
    grid_->setDataSet(&rows_);
    grid_->refresh();
    if (chart_ && fillChart_)
        fillChart_(*this, *chart_);
}

void ReportScreen::openRow(int row)
{
    if (!report_->isTree() || row < 0 || row >= rows_.recordCount())
        return;
    if (rows_.value(row, report_->treeFlagField).toString().trimmed() != QLatin1String("*"))
        return;
    const QStringList before = levels_;
    levels_ = levelsTo(rows_.value(row, report_->treeCodeField).toString());
    if (!find())
        levels_ = before;
}

void ReportScreen::goBack()
{
    if (rowFilter_) {
        filterRows(QString());
        return;
    }
    if (rows_.isFiltered()) {
        rows_.clearFilter();
        grid_->refresh();
        return;
    }
    if (levels_.size() > 1) {
        levels_.removeLast();
        find();
    } else if (closeAtTop_) {
        close();
    }
}

void ReportScreen::filterRows(const QString& text)
{
    if (rowFilter_) {
        rows_ = unfiltered_;
        rowFilter_ = false;
    }
    if (!text.isEmpty()) {
        // Number, name or model: a row matching any of them stays.
        unfiltered_ = rows_;
        rowFilter_ = true;
        cs::DataSet kept;
        kept.setFields(rows_.fields());
        for (int r = 0; r < rows_.recordCount(); ++r)
            for (const char* f : {"wp_no", "wp_mc", "wp_xh", "wp_gg"})
                if (rows_.value(r, QString::fromLatin1(f)).toString().contains(text, Qt::CaseInsensitive)) {
                    kept.appendRow(rows_.row(r));
                    break;
                }
        rows_ = std::move(kept);
    }
    showRows();
}

void ReportScreen::showTotalsOnly(bool on)
{
    if (on)
        rows_.setFilter(report_->totals.markerField, cs::TotalMarker());
    else
        rows_.clearFilter();
    grid_->refresh();
}

QPushButton* ReportScreen::addCommand(const QString& caption, std::function<void(ReportScreen&)> command, bool needsRow)
{
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, [this, command, needsRow] {
        if (needsRow && currentRow() < 0)
            return;
        cs::runCommand([&] { command(*this); });
    });
    commands_->insertWidget(report_->isTree() ? 1 : 0, b);
    return b;
}

void ReportScreen::addToolWidget(QWidget* widget)
{
    commands_->insertWidget(commands_->count() - 5, widget); // before the stretch and the fixed tools
}

void ReportScreen::setRowCommand(std::function<void(ReportScreen&)> command) { rowCommand_ = std::move(command); }

void ReportScreen::onFound(std::function<void(ReportScreen&)> then) { found_.push_back(std::move(then)); }

QWidget* ReportScreen::filterWidget(cs::ReportFilter filter) const
{
    switch (filter) {
    case cs::ReportFilter::OrderKind: return orderKind_;
    case cs::ReportFilter::OrderState: return orderState_;
    case cs::ReportFilter::CustomerOrderNo: return customerOrder_;
    case cs::ReportFilter::PartyName: return partyName_;
    case cs::ReportFilter::ItemText: return itemText_;
    case cs::ReportFilter::ItemNumber: return itemNumber_;
    case cs::ReportFilter::FieldChoice: return choice_;
    case cs::ReportFilter::DueDate: return due_;
    default: return nullptr;
    }
}

void ReportScreen::setColumnsVisible(const QStringList& fields, bool visible)
{
    const QVector<GridColumn>& columns = grid_->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (fields.contains(columns[c].field))
            grid_->view()->setColumnHidden(c, !visible);
}

void ReportScreen::setSideWidget(QWidget* widget)
{
    auto* split = new QSplitter(Qt::Horizontal, this);
    QWidget* main = chart_ ? chart_->parentWidget() : grid_;
    layout()->replaceWidget(main, split);
    split->addWidget(widget);
    split->addWidget(main);
    split->setStretchFactor(1, 4);
}

void ReportScreen::showLevel(const QString& parentCode)
{
    levels_ = levelsTo(parentCode);
    find();
}

void ReportScreen::setChart(ChartFiller fill)
{
    fillChart_ = std::move(fill);
    if (!chart_) {
        chart_ = new ReportChart(this);
        chart_->setMinimumHeight(220);
        auto* split = new QSplitter(Qt::Vertical, this);
        layout()->replaceWidget(grid_, split);
        split->addWidget(grid_);
        split->addWidget(chart_);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
    }
    if (rows_.isOpen() || rows_.recordCount() > 0)
        fillChart_(*this, *chart_);
}

QVariantMap ReportScreen::printVariables() const
{
    const cs::ReportParams p = params();
    QVariantMap v = cs::ReportPrintVariables(*report_, p);
    if (fixed_)
        v.insert(QStringLiteral("单位名称"), fixed_->text());
    else if (year_ && partyName_) // a month's summary prints for the party of its current row
        v.insert(QStringLiteral("单位名称"), currentValue(QStringLiteral("dw_mc")).toString());
    else if (partyName_)
        v.insert(QStringLiteral("单位名称"), partyName_->text());
    return v;
}

void ReportScreen::print()
{
    if (report_->templateName.isEmpty()) {
        PrintGrid(grid_, report_->title);
        return;
    }
    cs::PrintData data = cs::ReportPrintData(*report_, rows_, params());
    data.variables.insert(printVariables());
    cs::PrintWithTemplate(this, report_->templateName, data);
}

void ReportScreen::designPrint()
{
    if (report_->templateName.isEmpty()) {
        cs::messages().info(QStringLiteral("此报表按表格打印，没有打印模板"), QStringLiteral("提示"));
        return;
    }
    cs::PrintData data = cs::ReportPrintData(*report_, rows_, params());
    data.variables.insert(printVariables());
    cs::DesignTemplate(this, report_->templateName, data);
}

bool ReportScreen::exportExcel() { return ExportGridToExcel(grid_); }

int ReportScreen::currentRow() const
{
    const int r = grid_->view()->currentIndex().row();
    return r >= 0 && r < rows_.recordCount() ? r : (rows_.recordCount() > 0 ? 0 : -1);
}

QVariant ReportScreen::currentValue(const QString& field) const
{
    const int r = currentRow();
    return r < 0 ? QVariant() : rows_.value(r, field);
}

QPushButton* ReportScreen::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void ReportScreen::done(int result)
{
    if (!closed_) {
        closed_ = true;
        SaveColumnSettings(settingsName(), grid_);
    }
    QDialog::done(result);
    // Hosted in a tab, closing gives the tab back.
    if (!isWindow())
        cs::CloseHostedScreen(this);
}
