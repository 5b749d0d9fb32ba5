/*
 * Runs one report definition in a dialog and shows its rows in a TGrid, with a filter bar built
 * from the ReportFilterFields table and a row of command buttons. Each find reads the editors into
 * a copy of params_, while setParams writes params back into the editors. levels_ is a stack of
 * parent codes for tree reports, and its last entry becomes parentCode. run opens the report into
 * a fresh DataSet, replaces rows_, redraws the grid and any chart, then calls each onFound
 * callback in order. Extra commands, a row command, a find command, a chart or a side widget can
 * be attached after construction.
 */
#include "ui/reports/ReportScreen.h"

#include "core/parties/PartyQueries.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/reports/ReportOutput.h"
#include "core/reports/Reports.h"
#include "core/system/Session.h"
#include "ui/parties/RegisterParty.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"
#include "ui/reports/ReportChart.h"
#include "ui/reports/ReportFilterFields.h"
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
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background of rows the grid marks as totals.
const QColor kTotalRow(255, 255, 113);

// The parent codes from the top down to `code` ("00000", then one more group
// of 5 digits per level): the way "返回" climbs back.
QStringList levelsTo(const QString& code)
{
    // Example: "0000100002" gives "00000", "00001", "0000100002". "00000" itself is not repeated,
    // and characters past the last full group of 5 are dropped.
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
    // levels_ is never empty; setParams at the end of the constructor rebuilds it from the same
    // code.
    levels_ << params_.parentCode;

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    buildFilters(bar);
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    connect(findButton, &QPushButton::clicked, this, [this] {
        // An installed find command replaces the plain find; plain find needs no wrapper because
        // run already goes through runCommand.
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
    // Only tree reports get 返回, which sits at index 0 of the command row; addCommand inserts after
    // it.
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
    // The stretch and the four fixed tools added next are the last five items of the row, which
    // addToolWidget counts on.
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
        // A tag of 1 flags a footer-summed column, and footer sums are enabled only when at least
        // one column has it.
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
    // On a flat report with a row command, a double-click runs that command only when a current
    // row exists; otherwise openRow tries to descend into a tree node.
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
    // Saved settings for this operator are applied after the columns are set.
    ApplyColumnSettings(settingsName(), cs::CurrentSession().operatorName, grid_);
    // Fills the editors from the default params and rebuilds levels_ from its parentCode.
    setParams(params_);
    resize(1000, 640);
}

ReportScreen::~ReportScreen() = default;

QString ReportScreen::settingsName() const { return report_->settingsKey(); }

void ReportScreen::buildFilters(QHBoxLayout* bar)
{
    const cs::ReportDef& r = *report_;
    for (const cs::FilterField& f : cs::ReportFilterFields()) {
        // Skips filters the report does not take and any Fixed entry once one exists, so the
        // item's fixed field appears only when the party's was not made.
        if (!r.takes(f.filter) || (f.kind == cs::FilterEditorKind::Fixed && fixedField()))
            continue;
        QWidget* editor = cs::MakeFilterEditor(f, r, this);
        // The pointer kept here is into the static table, as FilterLabel's first-editor test and
        // reactTo require.
        editors_.append({&f, editor});
        QWidget* shown = editor;
        // A party "..." appears only when the report names a party kind; the button is kept in
        // partyPick_ or handlerPick_.
        if (f.pick == cs::FilterPick::Party && !r.partyKind.isEmpty())
            shown = withPick(
                editor, [this] { pickParty(); }, &partyPick_);
        else if (f.pick == cs::FilterPick::Handler)
            shown = withPick(
                editor, [this] { pickHandler(); }, &handlerPick_);
        // Empty labels, such as the second FieldChoice row's, get no QLabel.
        if (const QString label = cs::FilterLabel(f, r); f.kind != cs::FilterEditorKind::Check && !label.isEmpty())
            bar->addWidget(new QLabel(label, this));
        bar->addWidget(shown);
        // Reactions attach to the inner editor, not the wrapper box that withPick returned.
        reactTo(f, editor);
    }
}

// What an editor's change sets off: a find, or a new start at the top level.
void ReportScreen::reactTo(const cs::FilterField& field, QWidget* editor)
{
    std::function<void()> react;
    if (field.reaction == cs::FilterReaction::Finds)
        react = [this] { changed(); };
    else if (field.reaction == cs::FilterReaction::Restarts)
        react = [this] {
            // A restart returns parentCode to the top level; a flat report only resets, and its
            // next find uses the top code.
            levels_ = {QStringLiteral("00000")};
            if (report_->isTree())
                find();
        };
    else
        return;
    // textEdited fires only on typing, not on setText, so picks and setParams never set off a line
    // edit's reaction. The date, list and check signals also fire on programmatic changes, hence
    // the guards in setParams and changed().
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        connect(e, &QLineEdit::textEdited, this, react);
    else if (auto* d = qobject_cast<QDateEdit*>(editor))
        connect(d, &QDateEdit::dateChanged, this, react);
    else if (auto* l = qobject_cast<QComboBox*>(editor))
        connect(l, &QComboBox::currentIndexChanged, this, react);
    else if (auto* c = qobject_cast<QCheckBox*>(editor))
        connect(c, &QCheckBox::toggled, this, react);
}

void ReportScreen::changed()
{
    // A find runs only when find-on-change is on and the change did not come from setParams.
    if (findOnChange_ && !settingParams_)
        find();
}

// A field with its "..." button beside it.
QWidget* ReportScreen::withPick(QWidget* field, std::function<void()> pick, QToolButton** button)
{
    // The editor is reparented into a margin-free box with its button; the box goes into the bar
    // while editors_ keeps the inner editor.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    field->setParent(box);
    row->addWidget(field);
    *button = new QToolButton(box);
    (*button)->setText(QStringLiteral("..."));
    (*button)->setFocusPolicy(Qt::NoFocus);
    connect(*button, &QToolButton::clicked, this, [pick] { pick(); });
    row->addWidget(*button);
    return box;
}

QLineEdit* ReportScreen::fixedField() const
{
    // MakeFilterEditor makes every Fixed editor a QLineEdit, which the static_cast relies on;
    // buildFilters keeps at most one.
    for (const auto& [field, editor] : editors_)
        if (field->kind == cs::FilterEditorKind::Fixed)
            return static_cast<QLineEdit*>(editor);
    return nullptr;
}

// Null when the report lacks the filter or its first editor is not a line edit.
QLineEdit* ReportScreen::textFilter(cs::ReportFilter filter) const { return qobject_cast<QLineEdit*>(filterWidget(filter)); }

void ReportScreen::pickParty()
{
    QLineEdit* partyName = textFilter(cs::ReportFilter::PartyName);
    const QString typed = partyName ? partyName->text().trimmed() : QString();
    // The typed name seeds the picker, and an id of zero or less means nothing was chosen.
    const int id = EnterParty(report_->partyKind, typed, this);
    if (id <= 0)
        return;
    cs::runCommand([&] {
        const QString name = cs::PartyNameOf(Tdm::current(), id);
        // No editor holds partyId, so it lives only in params_, which params() copies on every
        // find.
        params_.partyId = id;
        // The fixed field takes the name only when it serves the Party filter, not when it shows
        // an item.
        if (QLineEdit* fixed = fixedField(); fixed && report_->takes(cs::ReportFilter::Party))
            fixed->setText(name);
        if (partyName)
            partyName->setText(name);
        if (QLineEdit* number = textFilter(cs::ReportFilter::PartyNumber))
            number->setText(cs::PartyNumberOf(Tdm::current(), id));
    });
}

void ReportScreen::pickHandler()
{
    const QString name = PickOperatorName(QStringLiteral("人员供选"), this);
    if (!name.isEmpty())
        textFilter(cs::ReportFilter::Handler)->setText(name);
}

cs::ReportParams ReportScreen::params() const
{
    // Starting from params_ carries over members that no editor holds; each editor and the current
    // level are then laid over them.
    cs::ReportParams p = params_;
    for (const auto& [field, editor] : editors_)
        cs::ReadFilterEditor(*field, editor, p);
    p.parentCode = levels_.last();
    return p;
}

void ReportScreen::setParams(const cs::ReportParams& p)
{
    params_ = p;
    // settingParams_ silences Finds reactions through changed(); Restarts editors are
    // signal-blocked outright, so filling them neither resets levels_ nor finds. A null blocker
    // does nothing.
    settingParams_ = true;
    for (const auto& [field, editor] : editors_) {
        // Filling the filters is no new start.
        const QSignalBlocker quiet(field->reaction == cs::FilterReaction::Restarts ? editor : nullptr);
        cs::ShowFilterEditor(*field, editor, p);
    }
    // The stack is rebuilt after the editors so that it follows p's parentCode.
    levels_ = levelsTo(p.parentCode);
    settingParams_ = false;
}

void ReportScreen::setFixedCaption(const QString& text)
{
    if (QLineEdit* fixed = fixedField())
        fixed->setText(text);
}

bool ReportScreen::find() { return run(*report_, params()); }

// Runs another definition with this screen's adjusted params. An unknown name fails inside
// runCommand and run is skipped; on success shown_ points at the other definition while report_
// stays.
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
    // If OpenReport throws, the assignments after it never happen, so rows_, params_ and shown_
    // keep their old values. CloseWait closes the wait message on either path.
    return cs::runCommand([&] {
        cs::messages().showWait(QStringLiteral("正在统计"));
        struct CloseWait {
            ~CloseWait() { cs::messages().closeWait(); }
        } closeWait;
        cs::DataSet rows;
        cs::OpenReport(Tdm::current(), report, p, rows);
        params_ = p;
        shown_ = &report;
        // A fresh result drops any text row filter; unfiltered_ is no longer restored.
        rowFilter_ = false;
        rows_ = std::move(rows);
        showRows();
        // Callbacks run in registration order, after the rows are shown.
        for (const auto& then : found_)
            then(*this);
    });
}

void ReportScreen::showRows()
{
    // The grid is rebound to rows_ after it was replaced. The chart is refilled only when setChart
    // has installed both the chart and its filler.
    grid_->setDataSet(&rows_);
    grid_->refresh();
    if (chart_ && fillChart_)
        fillChart_(*this, *chart_);
}

void ReportScreen::openRow(int row)
{
    // Only tree rows flagged "*" in treeFlagField descend; any other row or an out-of-range index
    // does nothing.
    if (!report_->isTree() || row < 0 || row >= rows_.recordCount())
        return;
    if (rows_.value(row, report_->treeFlagField).toString().trimmed() != QLatin1String("*"))
        return;
    const QStringList before = levels_;
    // levelsTo rebuilds the whole path from the row's code instead of pushing one level. The old
    // stack comes back if the find fails.
    levels_ = levelsTo(rows_.value(row, report_->treeCodeField).toString());
    if (!find())
        levels_ = before;
}

void ReportScreen::goBack()
{
    // Unwinds one step per press: the text row filter first, then a data-set filter such as
    // totals-only, then one tree level. At the top it closes only when closeAtTop_ is set.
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
    // Any earlier text filter is undone first, so each new text filters the full result rather
    // than the last subset.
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
        // Fields wp_no, wp_mc, wp_xh and wp_gg are tested case-insensitively; the break keeps a
        // row from being appended once per matching field.
        for (int r = 0; r < rows_.recordCount(); ++r)
            for (const char* f : {"wp_no", "wp_mc", "wp_xh", "wp_gg"})
                if (rows_.value(r, QString::fromLatin1(f)).toString().contains(text, Qt::CaseInsensitive)) {
                    kept.appendRow(rows_.row(r));
                    break;
                }
        rows_ = std::move(kept);
    }
    // An empty text only restores the full rows and redraws.
    showRows();
}

void ReportScreen::showTotalsOnly(bool on)
{
    // Uses the argument-free TotalMarker() on the report's marker field; switching off shows every
    // row again.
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
        // needsRow commands skip only an empty grid, since currentRow falls back to row 0 when
        // nothing is selected.
        if (needsRow && currentRow() < 0)
            return;
        cs::runCommand([&] { command(*this); });
    });
    // Each new command goes to the same front slot, after 返回 on tree reports, so later additions
    // appear before earlier ones.
    commands_->insertWidget(report_->isTree() ? 1 : 0, b);
    return b;
}

void ReportScreen::addToolWidget(QWidget* widget)
{
    // Subtracting 5 steps over the stretch and the four fixed tools (打印, 打印设计, 导出EXCEL, 关闭).
    commands_->insertWidget(commands_->count() - 5, widget); // before the stretch and the fixed tools
}

void ReportScreen::setRowCommand(std::function<void(ReportScreen&)> command) { rowCommand_ = std::move(command); }

void ReportScreen::onFound(std::function<void(ReportScreen&)> then) { found_.push_back(std::move(then)); }

QWidget* ReportScreen::filterWidget(cs::ReportFilter filter) const
{
    // Returns the filter's first editor; for Period that is the start date.
    for (const auto& [field, editor] : editors_)
        if (field->filter == filter)
            return editor;
    return nullptr;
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
    // Wraps whatever holds the grid (the chart splitter if setChart ran, else the grid itself)
    // with the side widget on the left, stretch 0 against 4.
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
    // A second call replaces the filler but reuses the existing chart and splitter.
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
    // Fills at once only when data already exists; otherwise showRows fills the chart after the
    // next find.
    if (rows_.isOpen() || rows_.recordCount() > 0)
        fillChart_(*this, *chart_);
}

QVariantMap ReportScreen::printVariables() const
{
    const cs::ReportParams p = params();
    QVariantMap v = cs::ReportPrintVariables(*report_, p);
    QLineEdit* partyName = textFilter(cs::ReportFilter::PartyName);
    // The fixed field's text wins. A YearMonth report with a party-name filter then takes dw_mc
    // from the current row, and otherwise the typed party name is used.
    if (QLineEdit* fixed = fixedField())
        v.insert(QStringLiteral("单位名称"), fixed->text());
    else if (report_->takes(cs::ReportFilter::YearMonth) && partyName) // a month's summary prints for the party of its current row
        v.insert(QStringLiteral("单位名称"), currentValue(QStringLiteral("dw_mc")).toString());
    else if (partyName)
        v.insert(QStringLiteral("单位名称"), partyName->text());
    return v;
}

void ReportScreen::print()
{
    // Without a template the grid is printed as shown.
    if (report_->templateName.isEmpty()) {
        PrintGrid(grid_, report_->title);
        return;
    }
    // params() reads the editors now, which can differ from the params that produced rows_ if the
    // filters were edited since the last find.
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
    // An invalid or out-of-range selection falls back to row 0 when rows exist, else -1; with no
    // selection and 3 rows the result is 0.
    return r >= 0 && r < rows_.recordCount() ? r : (rows_.recordCount() > 0 ? 0 : -1);
}

QVariant ReportScreen::currentValue(const QString& field) const
{
    const int r = currentRow();
    return r < 0 ? QVariant() : rows_.value(r, field);
}

QPushButton* ReportScreen::button(const QString& caption) const
{
    // Searches every descendant push button by exact caption, returning the first found or null.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void ReportScreen::done(int result)
{
    // Settings are saved only on the first done, so repeated closes save once.
    if (!closed_) {
        closed_ = true;
        SaveColumnSettings(settingsName(), grid_);
    }
    QDialog::done(result);
    // Hosted in a tab, closing gives the tab back.
    if (!isWindow())
        cs::CloseHostedScreen(this);
}
