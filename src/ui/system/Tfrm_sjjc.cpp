/*
 * Runs cs::CheckCompany on Tdm::current() and shows each problem it returns as one row of a
 * three-column DataSet in a TGrid. The constructor builds the screen and queues run on a
 * zero-delay timer. The 重新检查 button and F5 can then run it again. While a check runs, its callback
 * updates the progress bar and status line and lets paint events through. Afterwards the rows are
 * filled and the status sums up the result.
 */
#include "ui/system/Tfrm_sjjc.h"

#include "core/check/CompanyCheck.h"
#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/widgets/TGrid.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_sjjc::Tfrm_sjjc(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("数据检查"));
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(true);
    progress_->setMaximumWidth(260);
    again_ = new QPushButton(QStringLiteral("重新检查(F5)"), this);
    again_->setAutoDefault(false);
    connect(again_, &QPushButton::clicked, this, &Tfrm_sjjc::run);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // With this context F5 fires only while focus is inside this widget, so other tabs can use the
    // same key.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &Tfrm_sjjc::run);

    auto* row = new QHBoxLayout;
    row->addWidget(status_, 1);
    row->addWidget(progress_);
    row->addWidget(again_);

    // These field names must match the .field names given to setColumns below.
    rows_.setFields({QStringLiteral("category"), QStringLiteral("text"), QStringLiteral("rows")});
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("category"), .title = QStringLiteral("类别"), .width = 90},
        {.field = QStringLiteral("text"), .title = QStringLiteral("问题"), .width = 720},
        {.field = QStringLiteral("rows"), .title = QStringLiteral("涉及记录"), .width = 320},
    });
    grid_->setDataSet(&rows_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(grid_, 1);
    setFocusProxy(grid_->view());
    // Started once the tab is shown, so the progress can be seen.
    QTimer::singleShot(0, this, &Tfrm_sjjc::run);
}

void Tfrm_sjjc::run()
{
    // Greyed during the check and enabled again at the end, whether or not the check finished.
    again_->setEnabled(false);
    // Without this, a second run would pile its problems under the first run's rows.
    rows_.setFields({QStringLiteral("category"), QStringLiteral("text"), QStringLiteral("rows")}); // empties the list
    grid_->refresh();
    QList<cs::CheckProblem> problems;
    // If CheckCompany throws, problems stays empty and done is false, so the status reads "检查没有完成"
    // and the list stays empty.
    const bool done = cs::runCommand([&] {
        problems = cs::CheckCompany(Tdm::current(), [this](int step, int total, const QString& name) {
            progress_->setRange(0, total);
            progress_->setValue(step);
            status_->setText(name.isEmpty() ? QString() : QStringLiteral("正在检查：%1……").arg(name));
            // Paint the progress; input waits until the check is through.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    for (const cs::CheckProblem& p : std::as_const(problems))
        rows_.appendRow({p.category, p.text, p.rows.join(QStringLiteral("；"))});
    grid_->refresh();
    // Failure is tested first. Otherwise, 3 problems give "发现 3 处问题".
    status_->setText(!done                ? QStringLiteral("检查没有完成")
                         : problems.isEmpty() ? QStringLiteral("未发现问题")
                                              : QStringLiteral("发现 %1 处问题").arg(problems.size()));
    again_->setEnabled(true);
    grid_->view()->setFocus();
}
