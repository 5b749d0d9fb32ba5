/*
 * A dialog with three grids: operators and configurable screens on the left, and on the right the
 * column settings of the pair currently chosen. Double-clicking either left grid calls
 * showSettings. That commits any open edit and refills settings_ for the current operator and
 * screen. Each cell edited in the settings grid writes its whole row back through writeRow.
 * refetch replaces the pair's settings with the template's and shows them again. done commits an
 * open edit before closing. Operator code "00" never receives a template copy.
 */
#include "ui/system/Tfrm_zdyzd.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/SystemQueries.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kAdministratorCode = QStringLiteral("00");

} // namespace

Tfrm_zdyzd::Tfrm_zdyzd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("自定义字段"));
    // These reads run outside runCommand, so a failure throws out of the constructor; open() is
    // what catches it.
    operators_ = cs::OperatorsByNumber(Tdm::current());
    // screens_ is built by hand: BDBH holds the screen's name, used as the key for settings, and
    // BDMC its title for display and the heading.
    screens_.setFields({QStringLiteral("BDBH"), QStringLiteral("BDMC")});
    for (const cs::ScreenName& s : cs::ConfigurableScreens(Tdm::current()))
        screens_.appendRow({s.name, s.title});

    operatorGrid_ = new TGrid(this);
    operatorGrid_->setColumns({
        {.field = QStringLiteral("kh_no"), .title = QStringLiteral("编号"), .width = 50},
        {.field = QStringLiteral("kh_xm"), .title = QStringLiteral("业务员"), .width = 100},
    });
    operatorGrid_->setDataSet(&operators_);
    screenGrid_ = new TGrid(this);
    screenGrid_->setColumns({{.field = QStringLiteral("BDMC"), .title = QStringLiteral("表单名称"), .width = 150}});
    screenGrid_->setDataSet(&screens_);
    settingsGrid_ = new TGrid(this);
    // Only the caption (BCH) and the visibility check (chk) can be edited. The other fields stay
    // in settings_ only so that writeRow can send them back.
    settingsGrid_->setColumns({
        {.field = QStringLiteral("BCH"), .title = QStringLiteral("字段名称"), .width = 180, .readOnly = false},
        {.field = QStringLiteral("chk"), .title = QStringLiteral("选择"), .width = 50, .readOnly = false, .check = true},
    });
    settingsGrid_->setDataSet(&settings_);
    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);

    // The settings are reloaded on a double-click, not on every change of the current row in
    // either list.
    connect(operatorGrid_->view(), &QAbstractItemView::doubleClicked, this, [this] { showSettings(); });
    connect(screenGrid_->view(), &QAbstractItemView::doubleClicked, this, [this] { showSettings(); });
    // The edited column is ignored: writeRow always rewrites every value of that row.
    connect(settingsGrid_, &TGrid::cellEdited, this, [this](int row, const QString&) { writeRow(row); });

    refetch_ = new QPushButton(QStringLiteral("从新获取字段"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    connect(refetch_, &QPushButton::clicked, this, &Tfrm_zdyzd::refetch);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QVBoxLayout;
    lists->addWidget(operatorGrid_, 1);
    lists->addWidget(screenGrid_, 1);
    auto* settings = new QVBoxLayout;
    settings->addWidget(title_);
    settings->addWidget(settingsGrid_, 1);
    auto* grids = new QHBoxLayout;
    grids->addLayout(lists, 1);
    grids->addLayout(settings, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refetch_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(620, 460);

    showSettings();
}

// False while either list is empty, so no settings are read without both keys.
bool Tfrm_zdyzd::hasChoice() const { return operators_.current() >= 0 && screens_.current() >= 0; }

void Tfrm_zdyzd::readSettings()
{
    Tdm& dm = Tdm::current();
    // Settings are keyed by the operator's name (kh_xm) and the screen's BDBH. The code is only
    // used for the administrator test and the template copy.
    const QString name = operators_.fieldValue(QStringLiteral("kh_xm")).toString();
    const QString code = operators_.fieldValue(QStringLiteral("kh_no")).toString().trimmed();
    const QString screen = screens_.fieldValue(QStringLiteral("BDBH")).toString();
    title_->setText(name + QLatin1Char(' ') + screens_.fieldValue(QStringLiteral("BDMC")).toString());
    QVector<cs::ColumnSetting> rows = cs::ReadColumnSettings(dm, name, screen);
    // A copy is made only when the operator has no rows for this screen and is not "00". The
    // settings are then read a second time to show the copied rows.
    if (rows.isEmpty() && code != kAdministratorCode) {
        cs::CopyTemplateColumns(dm, name, code, screen);
        rows = cs::ReadColumnSettings(dm, name, screen);
    }
    // The field order must match the order of values appended below. The two flags are stored as
    // 1/0 and read back in writeRow with "!= 0".
    settings_.setFields({QStringLiteral("autoid"), QStringLiteral("BEN"), QStringLiteral("BCH"), QStringLiteral("cd"),
                         QStringLiteral("chk"), QStringLiteral("imechk")});
    for (const cs::ColumnSetting& s : rows)
        settings_.appendRow({s.autoid, s.field, s.caption, s.width, s.visible ? 1 : 0, s.ime ? 1 : 0});
    settingsGrid_->setDataSet(&settings_);
}

void Tfrm_zdyzd::showSettings()
{
    // Commits a cell still being edited before settings_ is refilled, so that the edit is written
    // to the row it was typed in.
    settingsGrid_->commitEdit();
    if (hasChoice())
        cs::runCommand([this] { readSettings(); });
}

void Tfrm_zdyzd::refetch()
{
    settingsGrid_->commitEdit();
    if (!hasChoice())
        return;
    const QString code = operators_.fieldValue(QStringLiteral("kh_no")).toString().trimmed();
    // The administrator has no template copy to refetch.
    if (code == kAdministratorCode)
        return;
    // The settings are only shown again if the refetch succeeded.
    if (cs::runCommand([&] {
            cs::RefetchTemplateColumns(Tdm::current(), operators_.fieldValue(QStringLiteral("kh_xm")).toString(), code,
                                       screens_.fieldValue(QStringLiteral("BDBH")).toString());
        }))
        showSettings();
}

void Tfrm_zdyzd::writeRow(int row)
{
    cs::ColumnSetting s;
    // The database row is identified by autoid. Width and the ime flag are sent back as they were
    // read, since the grid offers no way to edit them.
    s.autoid = settings_.value(row, QStringLiteral("autoid")).toInt();
    s.caption = settings_.value(row, QStringLiteral("BCH")).toString();
    s.width = settings_.value(row, QStringLiteral("cd")).toInt();
    s.visible = settings_.value(row, QStringLiteral("chk")).toInt() != 0;
    s.ime = settings_.value(row, QStringLiteral("imechk")).toInt() != 0;
    // A failed write goes through runCommand, so the grid keeps the typed value while the stored
    // one stays unchanged.
    cs::runCommand([&] { cs::UpdateColumnSettings(Tdm::current(), {s}); });
}

void Tfrm_zdyzd::done(int result)
{
    // Both the close button (reject) and Esc end up here, so an open edit is written however the
    // dialog closes.
    settingsGrid_->commitEdit();
    QDialog::done(result);
}

void Tfrm_zdyzd::open(QWidget* parent)
{
    std::unique_ptr<Tfrm_zdyzd> screen;
    // On a failed read, exec() is skipped; the unique_ptr deletes the dialog afterwards.
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_zdyzd>(parent); }))
        screen->exec();
}
