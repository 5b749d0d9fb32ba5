/*
 * Lists the in/out types in a TGrid with buttons to add, edit, delete and exit; a double click
 * edits. load() copies the rows of cs::InOutTypeRows into types_ and appends to each the text for
 * its djlb kind, so the grid can show the kind as words. Adding and editing open the Tfrm_crlxdj
 * card through edit(), which reloads and reselects the saved id after a save. Deleting asks for
 * confirmation and then calls cs::DeleteInOutType.
 */
#include "ui/inventory/Tfrm_crlx.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/InOutTypes.h"
#include "core/inventory/MasterDataQueries.h"
#include "ui/inventory/ButtonColumn.h"
#include "ui/inventory/Tfrm_crlxdj.h"
#include "ui/widgets/ListWithCard.h"
#include "ui/widgets/TGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kKindText = QStringLiteral("djlb_text");

} // namespace

Tfrm_crlx::Tfrm_crlx(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("出入类型"));
    grid_ = new TGrid(this);
    grid_->setColumns({
        {.field = QStringLiteral("crlx"), .title = QStringLiteral("名称"), .width = 200},
        {.field = kKindText, .title = QStringLiteral("出入类型"), .width = 80},
    });
    load();

    auto* buttons = new QVBoxLayout;
    connect(cs::AddCommandButton(buttons, QStringLiteral("新增.&A"), this), &QPushButton::clicked, this, &Tfrm_crlx::addType);
    connect(cs::AddCommandButton(buttons, QStringLiteral("编辑.&E"), this), &QPushButton::clicked, this, &Tfrm_crlx::editType);
    connect(cs::AddCommandButton(buttons, QStringLiteral("删除"), this), &QPushButton::clicked, this, &Tfrm_crlx::deleteType);
    buttons->addSpacing(12);
    connect(cs::AddCommandButton(buttons, QStringLiteral("退出.&Q"), this), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_crlx::editType);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(420, 340);
}

void Tfrm_crlx::open(QWidget* parent)
{
    std::unique_ptr<Tfrm_crlx> screen;
    // The constructor reads the table and can throw, so it runs inside runCommand; on failure no
    // dialog opens.
    if (cs::runCommand([&] { screen = std::make_unique<Tfrm_crlx>(parent); }))
        screen->exec();
}

QPushButton* Tfrm_crlx::button(const QString& text) const { return cs::FindCommandButton(this, text); }

void Tfrm_crlx::load()
{
    const cs::DataSet stored = cs::InOutTypeRows(Tdm::current());
    // The grid shows fields, so the kind's text becomes a field of its own.
    const int kind = stored.fieldIndex(QStringLiteral("djlb"));
    // types_ takes the stored fields with djlb_text added last, and each row gets its kind text in
    // that last position, so the rows stay aligned with the fields.
    types_.setFields(QStringList(stored.fields()) << kKindText);
    for (int r = 0; r < stored.recordCount(); ++r) {
        QVector<QVariant> row = stored.row(r);
        row << cs::InOutKindText(stored.value(r, kind).toString());
        types_.appendRow(row);
    }
    grid_->setDataSet(&types_);
}

bool Tfrm_crlx::select(int id) { return cs::SelectRowByKey(grid_, types_, QStringLiteral("id"), id); }

// This table's key is the lower-case "id"; a value of 0 or less means the commands have no current
// row.
int Tfrm_crlx::currentId() const { return types_.fieldValue(QStringLiteral("id")).toInt(); }

void Tfrm_crlx::edit(int id)
{
    cs::EditInCard<Tfrm_crlxdj>([&] { return std::make_unique<Tfrm_crlxdj>(id, this); },
                                [&](int saved) {
                                    load();
                                    select(saved);
                                });
}

void Tfrm_crlx::addType() { edit(0); }

void Tfrm_crlx::editType()
{
    if (const int id = currentId(); id > 0)
        edit(id);
}

void Tfrm_crlx::deleteType()
{
    const int id = currentId();
    if (id <= 0)
        return;
    // No command right is checked here before deleting; only the confirmation stands in the way.
    cs::DeleteCurrentRow(grid_, types_, QStringLiteral("删除当前记录吗"), [id] { cs::DeleteInOutType(Tdm::current(), id); });
}
