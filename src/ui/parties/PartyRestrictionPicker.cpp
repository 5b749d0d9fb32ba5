#include "ui/parties/PartyRestrictionPicker.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/widgets/TGrid.h"
#include "core/frame/TWEXTOOL.h"
#include "core/parties/PartyQueries.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

PartyRestrictionBox::PartyRestrictionBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("单位选择"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("dw_SFXJ"), .title = QStringLiteral("标志"), .width = 36},
        {.field = QStringLiteral("dw_no"), .title = QStringLiteral("单位编号"), .width = 80},
        {.field = QStringLiteral("dw_mc"), .title = QStringLiteral("单位名称"), .width = 180},
        {.field = QStringLiteral("dw_lx"), .title = QStringLiteral("类型"), .width = 60,
         .valueTexts = {{QStringLiteral("K"), QStringLiteral("客户")}, {QStringLiteral("G"), QStringLiteral("供应商")}}},
    });
    parties_ = cs::TopLevelParties(Tdm::current());
    grid_->setDataSet(&parties_);

    ok_ = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(420, 360);
}

QVector<RestrictionChoice> PartyRestrictionBox::chosen() const
{
    QVector<RestrictionChoice> out;
    for (const QString& id : grid_->SelectedRowValues(QStringLiteral("ID"))) {
        const int r = parties_.locate(QStringLiteral("ID"), id.toInt());
        if (r >= 0)
            out.push_back({parties_.value(r, QStringLiteral("dw_no")).toString(),
                           parties_.value(r, QStringLiteral("dw_mc")).toString(),
                           parties_.value(r, QStringLiteral("dw_bcbm")).toString(), id.toInt()});
    }
    return out;
}

QVector<RestrictionChoice> PickRestrictedParties(QWidget* parent)
{
    std::unique_ptr<PartyRestrictionBox> box;
    if (!cs::runCommand([&] { box = std::make_unique<PartyRestrictionBox>(parent); }))
        return {};
    return box->exec() == QDialog::Accepted ? box->chosen() : QVector<RestrictionChoice>{};
}
