/*
 * Builds the sales cost dialog: a row of three tool buttons above a tab widget holding two empty
 * table views, "成本核实" and "已核实", in a fixed 800 by 500 window.
 */
#include "ui/reports/Tfrm_xscbgl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_xscbgl::Tfrm_xscbgl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("销售成本管理"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QPushButton(QStringLiteral("查看.&E"), this));
    tools->addWidget(new QPushButton(QStringLiteral("反审"), this));
    // 退出 closes the dialog through reject, so exec() reports Rejected.
    auto* quit = new QPushButton(QStringLiteral("退出.&Q"), this);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    tools->addWidget(quit);
    tools->addStretch();
    auto* tabs = new QTabWidget(this);
    tabs->addTab(new QTableView(tabs), QStringLiteral("成本核实"));
    tabs->addTab(new QTableView(tabs), QStringLiteral("已核实"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(tabs);
    resize(800, 500);
}
