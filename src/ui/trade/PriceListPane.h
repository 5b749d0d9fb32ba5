#pragma once
// The part the two price lists share: the parties of one side with their
// search on the left and the price records of the current party on the
// right, and the editor opened on a record of it.
#include "core/db/DataSet.h"
#include "core/trade/PriceCommands.h"

#include <QVector>
#include <QWidget>

class QLineEdit;
class TGrid;

class PriceListPane : public QWidget {
    Q_OBJECT
public:
    PriceListPane(cs::PriceSide side, QWidget* parent = nullptr);

    // "查找" (or Enter): the parties matching the search text.
    void searchParties();
    // Reads the current party's records again; `recordId` becomes current when listed.
    void reloadRecords(int recordId = 0);
    // Opens the editor on a record (0: a new one of the current party); true
    // when it saved, and then the list shows the saved record.
    bool editRecord(int recordId);

    int currentPartyId() const;
    int currentRecordId() const;
    QVector<int> selectedRecordIds() const;
    QVector<int> listedRecordIds() const;

    cs::PriceSide side() const { return side_; }
    TGrid* partiesGrid() const { return partiesGrid_; }
    TGrid* recordsGrid() const { return recordsGrid_; }
    cs::DataSet& records() { return records_; }
    QLineEdit* partySearch() const { return search_; }

private:
    cs::PriceSide side_;
    cs::DataSet parties_;
    cs::DataSet records_;
    int shownParty_ = -1;
    TGrid* partiesGrid_ = nullptr;
    TGrid* recordsGrid_ = nullptr;
    QLineEdit* search_ = nullptr;
};
