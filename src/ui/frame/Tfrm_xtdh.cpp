#include "frame/Tfrm_xtdh.h"

#include "frame/TabHost.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

Tfrm_xtdh::Tfrm_xtdh(QWidget* parent) : QWidget(parent)
{
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    navigationPage_ = new QWidget;
    auto* navLayout = new QVBoxLayout(navigationPage_);
    auto* welcome = new QLabel(QStringLiteral("欢迎使用仓鼠进销存"), navigationPage_);
    welcome->setAlignment(Qt::AlignCenter);
    navLayout->addWidget(welcome);

    pages_ = cs::CreateHostPages(navigationPage_, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(pages_, 1);
}
