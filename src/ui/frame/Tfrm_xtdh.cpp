/*
 * Navigation window that binds four tool bar actions to commands and puts the navigation page
 * first among the host pages. It registers those pages so that commands open their screens there.
 */
#include "ui/frame/Tfrm_xtdh.h"

#include "core/frame/Messages.h"
#include "ui/frame/Commands.h"
#include "ui/frame/NavigationPage.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QSizePolicy>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

Tfrm_xtdh::Tfrm_xtdh(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(300, 50);
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        const char* text;
        const char* command;
    } tools[] = {
        {"待审单据", "导航:待审单据"},
        {"已审单据", "经营历程"},
        {"发票查询", "发票查询"},
        {"订单查询", "订单查询"},
    };
    // 已审单据 reuses the 经营历程 command.
    for (const auto& t : tools)
        cs::BindCommand(toolBar_->addAction(QString::fromUtf8(t.text)), QString::fromUtf8(t.command));
    // Pushes what the main window adds next (退出) to the right end.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);

    // Created without a parent and handed to CreateHostPages as page 0.
    navigationPage_ = new NavigationPage;
    pages_ = cs::CreateHostPages(navigationPage_, this);
    pages_->setCurrentIndex(0);
    cs::SetCommandPages(pages_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(pages_, 1);
}

void Tfrm_xtdh::closeEvent(QCloseEvent* event)
{
    // Pages 1 to kHostedPageCount host screens. Any visible one counts as open and blocks the
    // close until the user closes it.
    for (int i = 1; i <= cs::kHostedPageCount; ++i) {
        if (pages_->isTabVisible(i)) {
            cs::messages().info(QStringLiteral("请关闭打开的窗体"), QStringLiteral("提示"));
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}
