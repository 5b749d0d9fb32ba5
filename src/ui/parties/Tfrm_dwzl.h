#pragma once
// The party card "单位资料": the party's fields on "基本资料" and the items
// registered for it, with their set prices, on "物品资料". "保存" writes both
// in one command and closes the card; a refused save leaves it open.
#include "core/db/DataSet.h"
#include "core/parties/Parties.h"

#include <QDialog>
#include <QVector>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrid;
class TJC_WPINFO;

class Tfrm_dwzl : public QDialog {
    Q_OBJECT
public:
    // id 0 starts a new party of `kind` under `parentCode`; any other id
    // loads that party and its item lines from Tdm::current() (kind and
    // parent are then the stored ones) and throws cs::Error when that fails.
    Tfrm_dwzl(int id, const QString& kind, const QString& parentCode, QWidget* parent = nullptr);

    // The "保存" command; true when saved (the card is then accepted).
    bool save();
    // The party saved by this card; 0 before a save.
    int savedId() const { return savedId_; }

    // The card and the item lines as the screen holds them now.
    cs::PartyCard card() const;
    QVector<cs::PartyItemLine> itemLines() const;

    // One new line per item (registered today), as the item pick adds them.
    void appendItems(const std::vector<std::unique_ptr<TJC_WPINFO>>& items);
    // "删行": removes the current line of the item tab.
    void deleteLine();

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* numberEdit() const { return number_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* contactEdit() const { return contact_; }
    QLineEdit* phoneEdit() const { return phone_; }
    QLineEdit* addressEdit() const { return address_; }
    QLineEdit* faxEdit() const { return fax_; }
    QLineEdit* mobileEdit() const { return mobile_; }
    QLineEdit* mnemonicEdit() const { return mnemonic_; }
    QComboBox* printFormatBox() const { return printFormat_; }
    QCheckBox* stoppedBox() const { return stopped_; }
    QCheckBox* taxIncludedBox() const { return taxIncluded_; }
    TGrid* itemGrid() const { return items_; }
    QPushButton* pickItemsButton() const { return pickItems_; }
    QPushButton* deleteLineButton() const { return deleteLine_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QWidget* buildFieldsTab();
    QWidget* buildItemsTab();
    void fill(const cs::PartyCard& card);
    void loadItemLines(int partyId);

    cs::PartyCard loaded_; // keeps what the card does not show (kind, parent, currency)
    cs::DataSet lines_;
    int savedId_ = 0;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* contact_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* mobile_ = nullptr;
    QLineEdit* mnemonic_ = nullptr;
    QComboBox* printFormat_ = nullptr;
    QCheckBox* stopped_ = nullptr;
    QCheckBox* taxIncluded_ = nullptr;
    TGrid* items_ = nullptr;
    QPushButton* pickItems_ = nullptr;
    QPushButton* deleteLine_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
