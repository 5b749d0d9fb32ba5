/*
 * Builds the other-receipts summary: a date range, a keyword box and command buttons above a
 * CodeLevelDrill grid. The drill asks the reader lambda for the rows of one level given the parent
 * code, and the reader takes the dates from the edits at call time, so 生成 after changing the dates
 * reloads the top level with the new range. 过滤 narrows the level already shown, and 展开查询 skips the
 * levels and gives the drill one flat list matching the keyword.
 */
#include "ui/inventory/Tfrm_qtrkhz.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/OtherReceiptSummary.h"
#include "ui/widgets/CodeLevelDrill.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/ListColumn.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using cs::ListColumn;

QDateEdit* dateEdit(const QDate& date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

} // namespace

Tfrm_qtrkhz::Tfrm_qtrkhz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("其他入库汇总表"));
    resize(960, 620);
    const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    // The range starts on day 1 of the server date's month and ends on the server date.
    from_ = dateEdit(QDate(today.year(), today.month(), 1), this);
    to_ = dateEdit(today, this);
    keyword_ = new QLineEdit(this);
    bar->addWidget(new QLabel(QStringLiteral("开始日期："), this));
    bar->addWidget(from_);
    bar->addWidget(new QLabel(QStringLiteral("结束日期："), this));
    bar->addWidget(to_);
    const auto addButton = [&](const QString& caption, const std::function<void()>& run) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        bar->addWidget(b);
    };
    addButton(QStringLiteral("生成"), [this] { generate(); });
    addButton(QStringLiteral("返回"), [this] { back(); });
    bar->addWidget(keyword_);
    addButton(QStringLiteral("过滤"), [this] { filter(); });
    addButton(QStringLiteral("展开查询"), [this] { expand(); });
    addButton(QStringLiteral("导出EXCEL"), [this] { ExportGridToExcel(drill_->grid()); });
    addButton(QStringLiteral("关闭"), [this] { reject(); });
    bar->addStretch();

    drill_ = new cs::CodeLevelDrill({ListColumn("wp_sfxj", "下级", 40), ListColumn("wp_no", "物品编号", 100),
                                     ListColumn("wp_mc", "物品名称", 160), ListColumn("wp_xh", "型号", 90), ListColumn("wp_gg", "规格", 90),
                                     ListColumn("wp_jldw", "计量单位", 60), ListColumn("hzsl", "数量", 90, QStringLiteral("0.####"), 1),
                                     ListColumn("wpje", "金额", 110, QStringLiteral("#,##0.00"), 1)},
                                    this);
    layout->addWidget(drill_, 1);
    drill_->setReader([this](const QString& parent) {
        cs::DataSet rows;
        // On a failing read the level comes back empty.
        cs::runCommand([&] { rows = cs::OtherReceiptSummaryLevel(Tdm::current(), from_->date(), to_->date(), parent); });
        return rows;
    });
    // Loads the top level at once, so the screen opens with data.
    generate();
}

void Tfrm_qtrkhz::open(QWidget* parent)
{
    Tfrm_qtrkhz screen(parent);
    screen.exec();
}

void Tfrm_qtrkhz::generate() { drill_->showTop(); }

void Tfrm_qtrkhz::back() { drill_->back(); }

void Tfrm_qtrkhz::filter()
{
    // The keyword is matched against number, name, model and specification.
    drill_->filter(keyword_->text(), {QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg")});
}

void Tfrm_qtrkhz::expand()
{
    cs::DataSet rows;
    // A failing read leaves the drill showing what it had.
    if (cs::runCommand([&] { rows = cs::OtherReceiptSummaryFlat(Tdm::current(), from_->date(), to_->date(), keyword_->text()); }))
        drill_->showRows(std::move(rows));
}
