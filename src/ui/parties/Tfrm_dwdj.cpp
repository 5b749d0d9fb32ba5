/*
 * Lets the user pick one party of a given kind from a search box and a grid filled by
 * FindPickableParties. "确定" or Enter in the box lists again for the typed text. "选择", a double
 * click or Enter in the grid accepts the current row once it is confirmed not to be a category;
 * the caller then reads currentPartyId. "单位资料" opens the party management screen as a picker and
 * afterwards lists again, positioned on the party chosen there.
 */
#include "ui/parties/Tfrm_dwdj.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/parties/PartyQueries.h"
#include "core/system/CommandRights.h"
#include "ui/parties/Tfrm_dwgl.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

Tfrm_dwdj::Tfrm_dwdj(const QString& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("单位登记"));
    text_ = new QLineEdit(this);
    find_ = new QPushButton(QStringLiteral("确定"), this);
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 180},
        {.field = QStringLiteral("dw_lxr"), .title = QStringLiteral("联系人"), .width = 70},
        {.field = QStringLiteral("dw_lxdh"), .title = QStringLiteral("联系电话"), .width = 100},
        {.field = QStringLiteral("dw_lx"), .title = QStringLiteral("单位属性"), .width = 60},
    });
    choose_ = new QPushButton(QStringLiteral("选择"), this);
    management_ = new QPushButton(QStringLiteral("单位资料"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    // With auto-default off, Enter in the search box only runs find through returnPressed and
    // presses no button.
    for (QPushButton* b : {find_, choose_, management_, cancel})
        b->setAutoDefault(false);
    connect(find_, &QPushButton::clicked, this, &Tfrm_dwdj::find);
    connect(text_, &QLineEdit::returnPressed, this, &Tfrm_dwdj::find);
    connect(choose_, &QPushButton::clicked, this, &Tfrm_dwdj::choose);
    connect(management_, &QPushButton::clicked, this, &Tfrm_dwdj::openManagement);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->view(), &QTableView::doubleClicked, this, [this] { choose(); });
    // Lets eventFilter turn Enter in the grid into "选择".
    grid_->view()->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查找："), this));
    top->addWidget(text_, 1);
    top->addWidget(find_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(management_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    // A failing first read throws out of the constructor, which RegisterParty and EnterParty catch
    // through runCommand.
    load(QString());
    text_->setFocus();
}

void Tfrm_dwdj::load(const QString& text)
{
    parties_ = cs::FindPickableParties(Tdm::current(), text, kind_);
    grid_->setDataSet(&parties_);
}

void Tfrm_dwdj::find()
{
    // A failing search keeps the list shown before.
    cs::runCommand([this] { load(text_->text()); });
}

int Tfrm_dwdj::currentPartyId() const { return parties_.fieldValue(QStringLiteral("ID")).toInt(); }

// EnterParty uses the result: true only when the dialog was accepted.
bool Tfrm_dwdj::choose()
{
    if (parties_.recordCount() == 0) {
        cs::messages().info(QStringLiteral("没有可选择的单位"), kCaption);
        return false;
    }
    // The list leaves categories out, but a party may have become one since
    // it was listed (another client registered a party under it).
    const int id = currentPartyId();
    bool category = false;
    // A failing check returns false and leaves the dialog open.
    if (!cs::runCommand([&] { category = cs::IsPartyCategory(Tdm::current(), id); }))
        return false;
    if (category) {
        cs::messages().info(QStringLiteral("分类不能选择，请选择其下级单位"), kCaption);
        return false;
    }
    accept();
    return true;
}

void Tfrm_dwdj::openManagement()
{
    // Without the right "单位登记.选择", the management screen does not open.
    if (!cs::runCommand([] { cs::RequireCommandRight(QStringLiteral("单位登记.选择")); }))
        return;
    // The list is read again whatever pick returned. The current row moves only for a positive ID
    // that is in the new list.
    const int chosen = Tfrm_dwgl::pick(kind_, this);
    // Parties may have been added or changed there: list again, on the one chosen.
    find();
    const int row = parties_.locate(QStringLiteral("ID"), chosen);
    if (chosen > 0 && row >= 0) {
        parties_.setCurrent(row);
        grid_->refresh();
    }
}

bool Tfrm_dwdj::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter in the grid are consumed, so the view does not act on them; every other
    // event goes on to QDialog.
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
