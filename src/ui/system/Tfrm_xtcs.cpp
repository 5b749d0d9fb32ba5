/*
 * Parameter screen. The constructor reads the on/off options and the text options with OptionRows
 * (true and false) and replaces each text row's SM1 note with ParameterNote's text when there is
 * one. It then builds three tabs. The costing tab takes its method from tdblink and its input
 * method from the system section of sysfile.ini. save writes the input method to the ini, applies
 * it, commits both grids and hands changes() to SaveParameters. open builds the screen inside
 * runCommand, so a failed read shows no screen.
 */
#include "ui/system/Tfrm_xtcs.h"

#include "core/db/ConnectionConfig.h"
#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/InputMethods.h"
#include "core/system/SystemQueries.h"
#include "core/system/tdblink.h"
#include "ui/widgets/TGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kSystem = QStringLiteral("system");
const QString kIme = QStringLiteral("ime");
// Serves both as the radio button's label and as the stored value that the costing method is
// compared with.
const QString kMovingAverage = QStringLiteral("移动加权平均法");

} // namespace

Tfrm_xtcs::Tfrm_xtcs(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("参数设置"));
    switches_ = cs::OptionRows(Tdm::current(), true);
    texts_ = cs::OptionRows(Tdm::current(), false);
    for (int r = 0; r < texts_.recordCount(); ++r) {
        const QString note = ParameterNote(texts_.value(r, QStringLiteral("ID")).toInt());
        // An empty note leaves the SM1 text that was read from the table.
        if (!note.isEmpty())
            texts_.setValue(r, texts_.fieldIndex(QStringLiteral("SM1")), note);
    }

    tabs_ = new QTabWidget(this);
    tabs_->addTab(costingPage(), QStringLiteral("成本核算"));
    tabs_->addTab(switchPage(), QStringLiteral("其他"));
    tabs_->addTab(textPage(), QStringLiteral("系统参数"));

    save_ = new QPushButton(QStringLiteral("保存"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    connect(save_, &QPushButton::clicked, this, &Tfrm_xtcs::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(460, 420);
}

QWidget* Tfrm_xtcs::costingPage()
{
    auto* page = new QWidget;
    auto* method = new QGroupBox(QStringLiteral("成本核算"), page);
    fixedCost_ = new QRadioButton(QStringLiteral("设定成本"), method);
    movingAverage_ = new QRadioButton(kMovingAverage, method);
    (tdblink::of(Tdm::current()).CostingMethod() == kMovingAverage ? movingAverage_ : fixedCost_)->setChecked(true);
    auto* methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(fixedCost_);
    methodLayout->addWidget(movingAverage_);

    // Any name may be typed: the list only holds what the desktop session names.
    const QString current = TWEXTOOL::ReadIni(kSystem, kIme, cs::SysfileIniPath());
    inputMethod_ = new QComboBox(page);
    inputMethod_->setEditable(true);
    inputMethod_->addItems(cs::OfferedInputMethods(current));
    // Set after the items, so the stored name shows even when it is not in the offered list.
    inputMethod_->setCurrentText(current);
    auto* imeRow = new QHBoxLayout;
    imeRow->addWidget(new QLabel(QStringLiteral("输入法设置："), page));
    imeRow->addWidget(inputMethod_, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(method);
    layout->addLayout(imeRow);
    layout->addStretch();
    return page;
}

QWidget* Tfrm_xtcs::switchPage()
{
    auto* page = new QWidget;
    switchGrid_ = new TGrid(page);
    switchGrid_->setColumns({
        {.field = QStringLiteral("SM1"), .title = QStringLiteral("说明"), .width = 300},
        {.field = QStringLiteral("value1"), .title = QStringLiteral("选择"), .width = 60, .readOnly = false, .check = true},
    });
    switchGrid_->setDataSet(&switches_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(switchGrid_);
    return page;
}

QWidget* Tfrm_xtcs::textPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Loading the options put up with a bad stored text; the user corrects it here.
    const QString problem = tdblink::of(Tdm::current()).problem();
    // problem_ stays nullptr when there is no problem, and problemLabel relies on that.
    if (!problem.isEmpty()) {
        problem_ = new QLabel(problem, page);
        problem_->setWordWrap(true);
        problem_->setStyleSheet(QStringLiteral("color: red"));
        layout->addWidget(problem_);
    }
    textGrid_ = new TGrid(page);
    textGrid_->setColumns({
        {.field = QStringLiteral("SM1"), .title = QStringLiteral("说明"), .width = 206},
        {.field = QStringLiteral("defvalue"), .title = QStringLiteral("格式"), .width = 150, .readOnly = false},
    });
    textGrid_->setDataSet(&texts_);
    layout->addWidget(textGrid_);
    return page;
}

ParameterChanges Tfrm_xtcs::changes() const
{
    ParameterChanges c;
    // The method is saved as the radio text, so a reload checks the same button again.
    c.costingMethod = movingAverage_->isChecked() ? kMovingAverage : QStringLiteral("设定成本");
    for (int r = 0; r < switches_.recordCount(); ++r)
        c.switches << qMakePair(switches_.value(r, QStringLiteral("ID")).toInt(),
                                switches_.value(r, QStringLiteral("value1")).toInt() != 0);
    for (int r = 0; r < texts_.recordCount(); ++r)
        c.texts << qMakePair(texts_.value(r, QStringLiteral("ID")).toInt(), texts_.value(r, QStringLiteral("defvalue")).toString());
    return c;
}

bool Tfrm_xtcs::save()
{
    const bool saved = cs::runCommand([this] {
        const QString ini = cs::SysfileIniPath();
        // The ini is written before the database. If SaveParameters throws later, the new input
        // method stays in the file.
        TWEXTOOL::WriteIni(kSystem, kIme, ini, inputMethod_->currentText().trimmed());
        // The value is read back from the file, so the session uses what the ini actually holds.
        cs::SetCurrentInputMethod(TWEXTOOL::ReadIni(kSystem, kIme, ini));
        // Both commits come before changes(), so a cell still being edited is included.
        switchGrid_->commitEdit();
        textGrid_->commitEdit();
        SaveParameters(Tdm::current(), changes());
    });
    if (saved)
        cs::messages().info(QStringLiteral("保存成功!!!"), QStringLiteral("提示"));
    return saved;
}

void Tfrm_xtcs::open(QWidget* parent)
{
    // The menu's command "参数设置" has checked that the operator's code is "00".
    std::unique_ptr<Tfrm_xtcs> screen;
    // If the constructor throws, runCommand returns false and no screen opens. The unique_ptr
    // deletes the dialog once exec returns.
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_xtcs>(parent); }))
        screen->exec();
}
