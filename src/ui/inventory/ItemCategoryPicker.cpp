#include "ui/inventory/ItemCategoryPicker.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/widgets/TGrid.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/MasterDataQueries.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

ItemCategoryPicker::ItemCategoryPicker(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("物料选择"));
    // Every top-level category: the list restriction is what is being edited here.
    categories_ = cs::TopItemCategories(Tdm::current());
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("gx"), .title = QStringLiteral("选择"), .width = 40, .readOnly = false, .check = true},
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物料代号"), .width = 100},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物料名称"), .width = 180},
    });
    grid_->setDataSet(&categories_);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {ok_, cancel})
        b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->view(), &QTableView::doubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(400, 360);
}

QVector<RestrictionChoice> ItemCategoryPicker::choices() const
{
    const auto choice = [this](int r) {
        return RestrictionChoice{categories_.value(r, QStringLiteral("WP_NO")).toString().trimmed(),
                                 categories_.value(r, QStringLiteral("WP_MC")).toString(),
                                 categories_.value(r, QStringLiteral("WP_CCBM")).toString().trimmed(),
                                 categories_.value(r, QStringLiteral("ID")).toInt()};
    };
    QVector<RestrictionChoice> out;
    for (int r = 0; r < categories_.recordCount(); ++r)
        if (categories_.value(r, QStringLiteral("gx")).toInt() != 0)
            out << choice(r);
    if (out.isEmpty() && categories_.current() >= 0)
        out << choice(categories_.current());
    return out;
}

QVector<RestrictionChoice> ItemCategoryPicker::pick(QWidget* parent)
{
    std::unique_ptr<ItemCategoryPicker> dialog;
    if (!cs::runCommand([&] { dialog = std::make_unique<ItemCategoryPicker>(parent); }) || dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->choices();
}
