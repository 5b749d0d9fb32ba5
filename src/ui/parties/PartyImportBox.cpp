/*
 * Reads a spreadsheet's first sheet, shows its data rows in a grid next to each row's sheet
 * number, and imports them as parties under the given parent code. openFile has to come first;
 * without a sheet, runImport only asks for one. Both work on sheet_, while rows_ is just the
 * grid's copy. runImport drives a cancellable window-modal progress dialog, adds what was saved to
 * saved_, and closes the dialog only after a complete run. ImportPartiesFromExcel runs it modally
 * and reports whether anything was saved.
 */
#include "ui/parties/PartyImportBox.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/parties/PartyImport.h"
#include "ui/widgets/ImportFile.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

PartyImportBox::PartyImportBox(const QString& parentCode, QWidget* parent) : QDialog(parent), parentCode_(parentCode)
{
    setWindowTitle(QStringLiteral("导入EXCEL"));
    grid_ = new TGrid(this);
    open_ = new QPushButton(QStringLiteral("打开"), this);
    import_ = new QPushButton(QStringLiteral("导入"), this);
    // With auto-default off, Enter in the dialog does not press "打开" or "导入".
    for (QPushButton* b : {open_, import_})
        b->setAutoDefault(false);
    connect(open_, &QPushButton::clicked, this, &PartyImportBox::openFile);
    connect(import_, &QPushButton::clicked, this, &PartyImportBox::runImport);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open_);
    buttons->addWidget(import_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    resize(760, 420);
}

bool PartyImportBox::openFile()
{
    // An empty path, from a cancelled file choice, returns false and keeps the sheet already
    // shown.
    const QString path = AskForImportFile(this, QStringLiteral("打开"));
    if (path.isEmpty())
        return false;
    cs::Sheet sheet;
    // The sheet is read into a local first, so a failing read keeps the sheet already shown.
    if (!cs::runCommand([&] { sheet = cs::ReadFirstSheet(path); }))
        return false;
    sheet_ = std::move(sheet);
    showSheet();
    return true;
}

void PartyImportBox::showSheet()
{
    // The grid gets as many columns as the widest row has.
    int width = 0;
    for (const QStringList& row : sheet_.rows)
        width = std::max(width, int(row.size()));
    // The sheet's row number comes first, as the messages about refused rows name it.
    // A sheet saved without its title row shows its first row as data.
    const cs::DataRows data = cs::FindDataRows(sheet_, cs::PartyImportSpec(parentCode_).titleRule());
    QStringList fields{QStringLiteral("row")};
    QVector<GridColumn> columns{{.field = QStringLiteral("row"), .title = QStringLiteral("行号"), .width = 40}};
    for (int c = 0; c < width; ++c) {
        // Titles come from row 0 only when FindDataRows skipped a title row there. Otherwise a
        // column is named by its position counted from 1: a three-column sheet without titles
        // shows 第1列, 第2列, 第3列.
        const QString title = data.titleSkipped ? sheet_.cell(0, c).trimmed() : QString();
        fields << QStringLiteral("c%1").arg(c);
        columns.push_back({.field = fields.last(), .title = title.isEmpty() ? QStringLiteral("第%1列").arg(c + 1) : title});
    }
    rows_.setFields(fields);
    for (int r = data.first; r < sheet_.rows.size(); ++r) {
        // The sheet's row numbers count from 1. With data.first at 1, the first grid row shows 2.
        QVector<QVariant> values{r + 1};
        for (int c = 0; c < width; ++c)
            values << sheet_.cell(r, c);
        rows_.appendRow(values);
    }
    rows_.setCurrent(0);
    grid_->setColumns(columns);
    grid_->setDataSet(&rows_);
}

void PartyImportBox::runImport()
{
    if (sheet_.rows.isEmpty()) {
        cs::messages().info(QStringLiteral("请先打开要导入的电子表格"), kCaption);
        return;
    }
    // The first maximum is the row count less the title row, never below 1; for a one-row sheet it
    // is 1. The callback replaces it with RunImport's own total.
    QProgressDialog progress(QStringLiteral("正在导入单位资料..."), QStringLiteral("取消"), 0, std::max(1, int(sheet_.rows.size()) - 1),
                             this);
    progress.setWindowTitle(QStringLiteral("导入EXCEL"));
    progress.setWindowModality(Qt::WindowModal);
    cs::ImportSpec plan = cs::PartyImportSpec(parentCode_);
    plan.progressEvery = 10;
    cs::ImportResult result;
    const bool ran = cs::runCommand([&] {
        result = cs::RunImport(Tdm::current(), sheet_, plan, [&](int done, int total) {
            progress.setMaximum(std::max(1, total));
            progress.setValue(done);
            // The callback's result turns false as soon as "取消" has been pressed.
            return !progress.wasCanceled();
        });
    });
    // Closes the progress dialog before any message is shown.
    progress.reset();
    // saved_ adds up over every import in this dialog, so a second import after refused rows adds
    // to the count.
    saved_ += result.saved;
    if (!ran)
        return;
    // Only a run with no refused row and no cancel closes the dialog. Otherwise the summary is
    // shown and the sheet stays loaded for another try.
    if (result.failures.isEmpty() && !result.cancelled) {
        cs::messages().info(QStringLiteral("处理成功，") + result.summary(), kCaption);
        accept();
        return;
    }
    cs::messages().info(result.summary(), kCaption);
}

bool ImportPartiesFromExcel(const QString& parentCode, QWidget* parent)
{
    PartyImportBox box(parentCode, parent);
    box.exec();
    // True when any import in the dialog saved a party, even if the dialog was closed with refused
    // rows left.
    return box.savedRows() > 0;
}
