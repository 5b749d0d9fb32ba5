#pragma once
// The selection screen the list restriction "基本信息授权表" adds parties
// from: the top level of the party tree, customers and suppliers alike.
// Authorising a top-level party opens everything below it.
#include "core/db/DataSet.h"
#include "ui/widgets/RestrictionPickers.h"

#include <QDialog>

class QPushButton;
class TGrid;

class PartyRestrictionBox : public QDialog {
    Q_OBJECT
public:
    // Reads the top level from Tdm::current(); a failing read throws cs::Error.
    explicit PartyRestrictionBox(QWidget* parent = nullptr);

    // The selected rows, in the order they were selected.
    QVector<RestrictionChoice> chosen() const;

    TGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }

private:
    cs::DataSet parties_;
    TGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The picker registered under kind "单位".
QVector<RestrictionChoice> PickRestrictedParties(QWidget* parent);
