/*
 * Loads the operators as one command, then shows them in a modal dialog with a two-column TGrid
 * and returns the chosen row's kh_xm. A failed load, a cancel or no current row each yields an
 * empty text.
 */
#include "ui/widgets/OperatorPick.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentEntry.h"
#include "ui/widgets/TGrid.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QString PickOperatorName(const QString& title, QWidget* parent)
{
    cs::DataSet operators;
    // When Handlers fails, runCommand reports it and the pick ends before any dialog is built.
    if (!cs::runCommand([&] { operators = cs::Handlers(Tdm::current()); }))
        return {};
    // `operators` is declared before the dialog, so it outlives the grid that points at it.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OperatorPick"));
    dialog.setWindowTitle(title);
    auto* grid = new TGrid(&dialog);
    grid->setDataSet(&operators);
    grid->setColumns({{.field = QStringLiteral("kh_no"), .title = QStringLiteral("编号"), .width = 80},
                      {.field = QStringLiteral("kh_xm"), .title = QStringLiteral("姓名"), .width = 120}});
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(grid->view(), &QTableView::doubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(ok);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Header sorting reorders the DataSet itself, so the view's row still indexes `operators`
    // directly.
    const int row = grid->view()->currentIndex().row();
    return row >= 0 ? operators.value(row, QStringLiteral("kh_xm")).toString() : QString();
}
