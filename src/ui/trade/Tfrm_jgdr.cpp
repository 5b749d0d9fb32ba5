/*
 * Imports customer prices from a workbook in three steps. chooseFile reads every sheet into
 * sheets_ and lists the sheet names as unticked check items. The tick helpers edit those items.
 * runImport gives the ticked names, the whole of sheets_, the import date and the tax flag to
 * ImportPriceSheets. A callback drives a progress window whose cancel button tells the import to
 * stop. saved_ adds up the records written over the dialog's life, so the screen that opened it
 * can tell whether anything changed.
 */
#include "ui/trade/Tfrm_jgdr.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/trade/PriceImport.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/widgets/ImportFile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("提示");

// Every refused row with its number: nothing was written.
QString refusalText(const cs::ImportResult& result)
{
    // Two failures at rows 3 and 7 give the header with a count of 2, then one line for row 3 and
    // one for row 7, each with its message.
    QString text = QStringLiteral("以下 %1 行有错误，没有导入任何数据：").arg(result.failures.size());
    for (const cs::ImportFailure& f : result.failures)
        text += QStringLiteral("\n第 %1 行：%2").arg(f.row).arg(f.message);
    return text;
}

} // namespace

Tfrm_jgdr::Tfrm_jgdr(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导入"));
    date_ = new QDateEdit(this);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    // The server date is read inside runCommand. If that fails the edit keeps its default date and
    // the dialog still opens.
    cs::runCommand([this] { date_->setDate(TWEXTOOL(Tdm::current()).ServerDate()); });
    tax_ = new QCheckBox(QStringLiteral("含税否"), this);
    customers_ = new QListWidget(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("导入日期："), date_);
    form->addRow(QString(), tax_);

    auto* buttons = new QHBoxLayout;
    const auto add = [&](const QString& text, const std::function<void()>& command) {
        connect(cs::AddCommandButton(buttons, text, this), &QPushButton::clicked, this, command);
    };
    add(QStringLiteral("选择"), [this] { chooseFile(); });
    add(QStringLiteral("全选"), [this] { tickAll(); });
    add(QStringLiteral("全反"), [this] { invertTicks(); });
    add(QStringLiteral("导入"), [this] { runImport(); });
    add(QStringLiteral("关闭"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(customers_, 1);
    layout->addLayout(buttons);
    resize(420, 420);
}

QPushButton* Tfrm_jgdr::button(const QString& text) const { return cs::FindCommandButton(this, text); }

bool Tfrm_jgdr::chooseFile()
{
    const QString path = AskForImportFile(this, QStringLiteral("选择"));
    // An empty path means no file was chosen. The false result leaves the earlier sheets and list
    // in place.
    if (path.isEmpty())
        return false;
    QList<cs::NamedSheet> sheets;
    // Sheets are read into a local list, so a failed read also keeps the previous sheets and list.
    if (!cs::runCommand([&] { sheets = cs::ReadSheets(path); }))
        return false;
    sheets_ = std::move(sheets);
    // The list is rebuilt from the new workbook, and every name starts unticked.
    customers_->clear();
    for (const cs::NamedSheet& s : sheets_) {
        const QString& name = s.name;
        auto* item = new QListWidgetItem(name, customers_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return true;
}

void Tfrm_jgdr::tickAll()
{
    for (int i = 0; i < customers_->count(); ++i)
        customers_->item(i)->setCheckState(Qt::Checked);
}

void Tfrm_jgdr::invertTicks()
{
    for (int i = 0; i < customers_->count(); ++i) {
        QListWidgetItem* item = customers_->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

QStringList Tfrm_jgdr::tickedSheets() const
{
    // The ticked item texts are the sheet names, in list order.
    QStringList names;
    for (int i = 0; i < customers_->count(); ++i)
        if (customers_->item(i)->checkState() == Qt::Checked)
            names << customers_->item(i)->text();
    return names;
}

bool Tfrm_jgdr::runImport()
{
    cs::PriceImportOptions options;
    options.date = date_->date();
    options.taxIncluded = tax_->isChecked();
    const QStringList ticked = tickedSheets();
    // With nothing ticked, the dialog says so and returns before any wait or progress window
    // opens.
    if (ticked.isEmpty()) {
        cs::messages().info(QStringLiteral("请选择要导入的工作表"), kCaption);
        return false;
    }
    // The range starts at 0 to 1 until the callback sets the real total. The 500 ms minimum
    // duration keeps short imports from flashing the window.
    QProgressDialog progress(QStringLiteral("正在导入处理，请稍候!!!"), QStringLiteral("取消"), 0, 1, this);
    progress.setWindowTitle(QStringLiteral("导入"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    cs::ImportResult result;
    cs::messages().showWait(QStringLiteral("正在导入处理，请稍候!!!"));
    const bool ran = cs::runCommand([&] {
        result = cs::ImportPriceSheets(Tdm::current(), sheets_, ticked, options, [&](int done, int total) {
            // The maximum is held to at least 1, so a total of 0 still gives a normal 0 to 1
            // range. Returning false after cancel is how the import learns to stop.
            progress.setMaximum(std::max(1, total));
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    });
    // The wait message and the progress window are closed whether the command ran or failed.
    cs::messages().closeWait();
    progress.reset();
    if (!ran)
        return false;
    // Refused rows are reported ahead of cancellation. Both cases return false and leave saved_
    // unchanged.
    if (!result.failures.isEmpty()) {
        cs::messages().info(refusalText(result), kCaption);
        return false;
    }
    if (result.cancelled) {
        cs::messages().info(QStringLiteral("导入已中止，没有导入任何数据"), kCaption);
        return false;
    }
    // saved_ grows only after an import that succeeded.
    saved_ += result.saved;
    cs::messages().info(QStringLiteral("导入成功，") + result.summary(), kCaption);
    return true;
}
