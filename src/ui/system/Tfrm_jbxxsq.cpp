/*
 * Builds the list-restriction dialog for one operator, with three tabs. Each tab keeps a DataSet
 * of its kind's rows, read by cs::ListRestrictionRows, and a TGrid showing the KZBH and KZMC
 * columns. 新增 runs the kind's picker, stores the chosen entries and rereads the tab. 删除 deletes
 * the current row's ID in the database and only then drops it from the data set.
 */
#include "ui/system/Tfrm_jbxxsq.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/system/Operators.h"
#include "core/system/SystemQueries.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// The captions of one tab; kind is the value passed to the restriction queries and to
// FindRestrictionPicker.
struct TabText {
    const char16_t* kind;
    const char16_t* tab;
    const char16_t* codeTitle;
    const char16_t* nameTitle;
};
// The order here fixes tab indexes 0 仓库, 1 物料, 2 单位, matched by index i to pages_ in the
// constructor, so both must keep three entries in the same order.
constexpr TabText kTabs[] = {
    {u"仓库", u"仓库授权", u"仓库编号", u"仓库名称"},
    {u"物料", u"物料授权", u"物料代号", u"物料名称"},
    {u"单位", u"客户授权", u"单位编号", u"单位名称"},
};

QString text(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

Tfrm_jbxxsq::Tfrm_jbxxsq(int operatorId, QWidget* parent) : QDialog(parent), operatorId_(operatorId)
{
    setWindowTitle(QStringLiteral("基本信息授权表"));
    // The operator is read only for the two heading captions; the number is trimmed, the name
    // shown as read.
    Tkh_yhyinfo op(Tdm::current());
    op.LoadById(operatorId);

    tabs_ = new QTabWidget(this);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Tab& tab = pages_[i];
        tab.kind = text(kTabs[i].kind);
        tab.grid = new TGrid(tabs_);
        tab.grid->setColumns({
            {.field = QStringLiteral("KZBH"), .title = text(kTabs[i].codeTitle), .width = 120},
            {.field = QStringLiteral("KZMC"), .title = text(kTabs[i].nameTitle), .width = 260},
        });
        // pages_ is a fixed std::array, so the DataSet addresses handed to the grids in load()
        // stay valid for the dialog's life.
        load(tab);
        tabs_->addTab(tab.grid, text(kTabs[i].tab));
    }

    add_ = new QPushButton(QStringLiteral("新增"), this);
    delete_ = new QPushButton(QStringLiteral("删除"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    connect(add_, &QPushButton::clicked, this, &Tfrm_jbxxsq::addRows);
    connect(delete_, &QPushButton::clicked, this, &Tfrm_jbxxsq::deleteRow);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Switching tabs checks the new kind for a picker again; the call after it covers tab 0 at
    // start.
    connect(tabs_, &QTabWidget::currentChanged, this, &Tfrm_jbxxsq::updateAddButton);
    updateAddButton();

    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("用户编号：") + op.kh_no().trimmed(), this));
    who->addSpacing(24);
    who->addWidget(new QLabel(QStringLiteral("用户名称：") + op.kh_xm(), this));
    who->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_);
    buttons->addWidget(delete_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(who);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(460, 400);
}

void Tfrm_jbxxsq::open(QWidget* parent, int operatorId)
{
    // Construction reads the database and can throw; runCommand catches that, and exec() is
    // skipped when it failed.
    std::unique_ptr<Tfrm_jbxxsq> screen;
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_jbxxsq>(operatorId, parent); }))
        screen->exec();
}

void Tfrm_jbxxsq::load(Tab& tab)
{
    tab.data = cs::ListRestrictionRows(Tdm::current(), operatorId_, tab.kind);
    tab.grid->setDataSet(&tab.data);
}

// currentIndex is -1 only with no tabs, and the constructor always adds three.
Tfrm_jbxxsq::Tab& Tfrm_jbxxsq::active() { return pages_[std::size_t(tabs_->currentIndex())]; }

void Tfrm_jbxxsq::updateAddButton()
{
    // A kind with no registered picker disables 新增, and the tooltip gives the reason.
    const bool available = bool(FindRestrictionPicker(active().kind));
    add_->setEnabled(available);
    add_->setToolTip(available ? QString() : QStringLiteral("选择列表随基础资料功能提供"));
}

void Tfrm_jbxxsq::addRows()
{
    Tab& tab = active();
    const RestrictionPicker picker = FindRestrictionPicker(tab.kind);
    if (!picker)
        return;
    const QVector<RestrictionChoice> chosen = picker(this);
    if (chosen.isEmpty())
        return;
    QVector<cs::ListRestrictionEntry> entries;
    for (const RestrictionChoice& c : chosen)
        entries.push_back({c.code, c.name, c.matchCode, c.id});
    // The reload runs in its own runCommand even when adding failed, so the grid shows what the
    // database holds.
    cs::runCommand([&] { cs::AddListRestrictions(Tdm::current(), operatorId_, tab.kind, entries); });
    cs::runCommand([&] { load(tab); });
}

void Tfrm_jbxxsq::deleteRow()
{
    Tab& tab = active();
    // current() can be -1, or past the end of an empty data set; both return before any query.
    const int row = tab.data.current();
    if (row < 0 || row >= tab.data.recordCount())
        return;
    const int id = tab.data.value(row, QStringLiteral("ID")).toInt();
    // The row leaves memory only after the delete succeeded; on failure the grid keeps it.
    if (!cs::runCommand([&] { cs::DeleteListRestriction(Tdm::current(), id); }))
        return;
    tab.data.removeRow(row);
    tab.grid->refresh();
}
