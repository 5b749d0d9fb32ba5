#pragma once
// The steps a list screen with an edit card shares: going to a row by its
// key, editing in a card and reloading on OK, and deleting the current row
// after a question.
#include "core/db/DataSet.h"
#include "core/frame/Messages.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class TGrid;

namespace cs {

// Makes the row whose `keyField` equals `id` current; false when it is not listed.
bool SelectRowByKey(TGrid* grid, DataSet& rows, const QString& keyField, int id);

// Builds the card with `makeCard` (errors are shown), runs it modally and,
// when it was closed with OK, reloads the list and selects the saved key.
template <class Card>
void EditInCard(const std::function<std::unique_ptr<Card>()>& makeCard, const std::function<void(int savedId)>& reloadAndSelect)
{
    std::unique_ptr<Card> card;
    if (!runCommand([&] { card = makeCard(); }))
        return;
    if (card->exec() != QDialog::Accepted)
        return;
    const int saved = card->savedId();
    runCommand([&] { reloadAndSelect(saved); });
}

// Asks `question`; on Yes runs `remove` as one command and, when it succeeds,
// drops the current row from the grid and says "删除成功".
void DeleteCurrentRow(TGrid* grid, DataSet& rows, const QString& question, const std::function<void()>& remove);

} // namespace cs
