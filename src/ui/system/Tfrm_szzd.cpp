/*
 * Edits one operator's column settings for one screen. The constructor reads them with
 * ReadColumnSettings into a DataSet for the grid and keeps each original in stored_ under its
 * autoid. save takes any open cell edit, compares every row with its stored original and writes
 * only the rows that differ with UpdateColumnSettings. The dialog closes only when that succeeds.
 */
#include "ui/system/Tfrm_szzd.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each name is used both as a DataSet field and as a grid column, so both uses must stay the same.
const QString kAutoid = QStringLiteral("autoid");
const QString kCaption = QStringLiteral("BCH");
const QString kWidth = QStringLiteral("cd");
const QString kVisible = QStringLiteral("chk");
const QString kIme = QStringLiteral("imechk");

} // namespace

Tfrm_szzd::Tfrm_szzd(const QString& screen, const QString& operatorName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("设置字段"));
    // BEN is loaded into each row but has no grid column, so it can't be edited here.
    rows_.setFields({kAutoid, QStringLiteral("BEN"), kCaption, kWidth, kVisible, kIme});
    for (const cs::ColumnSetting& s : cs::ReadColumnSettings(Tdm::current(), operatorName, screen)) {
        stored_.insert(s.autoid, s);
        // The check columns hold 1/0 integers, and changedRows turns them back into booleans with
        // != 0.
        rows_.appendRow({s.autoid, s.field, s.caption, s.width, s.visible ? 1 : 0, s.ime ? 1 : 0});
    }

    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = kCaption, .title = QStringLiteral("字段名称"), .width = 160, .readOnly = false},
        {.field = kWidth, .title = QStringLiteral("长度"), .width = 60, .readOnly = false},
        {.field = kVisible, .title = QStringLiteral("显示否"), .width = 60, .readOnly = false, .check = true},
        {.field = kIme, .title = QStringLiteral("是否控制输入法"), .width = 100, .readOnly = false, .check = true},
    });
    grid_->setDataSet(&rows_);

    save_ = new QPushButton(QStringLiteral("保存"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    connect(save_, &QPushButton::clicked, this, &Tfrm_szzd::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(420, 400);
}

QVector<cs::ColumnSetting> Tfrm_szzd::changedRows() const
{
    QVector<cs::ColumnSetting> out;
    for (int r = 0; r < rows_.recordCount(); ++r) {
        // Starting from the stored copy keeps fields the grid doesn't hold, such as the field
        // name, unchanged in what gets written.
        cs::ColumnSetting s = stored_.value(rows_.value(r, kAutoid).toInt());
        const cs::ColumnSetting before = s;
        s.caption = rows_.value(r, kCaption).toString();
        s.width = rows_.value(r, kWidth).toInt();
        s.visible = rows_.value(r, kVisible).toInt() != 0;
        s.ime = rows_.value(r, kIme).toInt() != 0;
        // Only the four editable values are compared. For example, a width changed from 80 to 100
        // puts that row in the result, and a row edited back to its old values does not.
        if (s.caption != before.caption || s.width != before.width || s.visible != before.visible || s.ime != before.ime)
            out << s;
    }
    return out;
}

bool Tfrm_szzd::save()
{
    const bool saved = cs::runCommand([this] {
        // This runs first so that a cell still being typed in counts as changed.
        grid_->commitEdit();
        const QVector<cs::ColumnSetting> changed = changedRows();
        // When nothing changed, nothing is written, but the dialog still closes as saved.
        if (!changed.isEmpty())
            cs::UpdateColumnSettings(Tdm::current(), changed);
    });
    if (saved)
        accept();
    return saved;
}
