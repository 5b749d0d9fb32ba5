#pragma once
// The frame every item document screen is built on: a header panel, the
// line grid over a DocumentDraft, a bottom panel, the command buttons and
// the grid's popup menu. On top of the document frame (paging, saving,
// unposting, printing, closing) it owns what these screens share: new and
// existing document modes, the modified flag, party entry and its balance,
// item entry with the quick pick, view mode and column settings.
// A screen describes itself with a DocumentScreenSetup and adds its own
// fields, commands and item rules by overriding the hooks.
#include "core/system/NewDocument.h"
#include "core/inventory/DocumentDraft.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DocumentPrintData.h"
#include "ui/document/DocumentFrame.h"
#include "ui/document/DraftGridModel.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cs {

class ItemQuickPick;

struct DocumentScreenSetup {
    DocType type = DocType::PurchaseReceipt; // its counter and defaults: DocumentKindOf(type)
    QString title;                           // window title
    QString heading;                         // the document's heading above the header panel
    QString rightName;                       // the command whose right opens the screen; "<name>.修改" guards changes
    QString settingsName;                    // column settings screen; empty: no "字段设置"
    QString partyKind;                       // "G" suppliers, "K" customers
    QVector<DraftColumn> columns;
    QString saveCaption = QStringLiteral("保存(&S)");
    QString postCaption = QStringLiteral("保存过账");
    QString deleteRowCaption = QStringLiteral("删除行");
    QString savedMessage = QStringLiteral("保存成功!!!");
    QString postedMessage = QStringLiteral("保存过账成功!!!");
    QString closeQuestion = QStringLiteral("还没保存，是否关闭");
    QString noLinesMessage;     // refusal of a document without lines; empty: saved without lines
    QStringList viewDisabled;   // commands unavailable in view mode
    bool closeAfterSave = true; // false: the saved document stays on screen
    QString waitText;           // shown while saving; empty: none
    bool savesDiscount = true;  // false: the payment panel's discount is shown only
    // Documents kept outside the stock document store (invoices) have no
    // warehouse and are neither posted nor unposted.
    bool hasWarehouse = true;
    bool hasPosting = true; // the post command and "取消审核"
    QString dateCaption = QStringLiteral("登记日期：");
    bool partyShown = true;      // false: no party field and no balance (other receipts and issues)
    bool partyRequired = true;   // false: saving, printing and item entry need no party
    bool headerWarehouse = true; // false: each line names its own warehouse
    bool paging = true;          // false: no "首    张" … "末    张" in the popup
    bool designInPopup = true;   // false: "打印设计" is a button of the screen instead
    QString remarkCaption = QStringLiteral("备注：");
    // The columns Enter stops at in the grid: what a clerk fills on every
    // line. The item number only on a line without an item; columns the
    // operator's column settings tie to the input method stop too.
    QStringList entryFields = {QStringLiteral("wp_no"), QStringLiteral("sub_wpsl"), QStringLiteral("sub_zqdj")};
    bool showsBalance = true; // false: no party balance under the grid
    bool unposts = true;      // false: no "取消审核" (orders have their own approval)
};

// A setup with the fields every screen names: its type, its title (also the
// heading), the menu command whose right guards it, the party kind and the
// grid; view mode disables saving and posting.
DocumentScreenSetup MakeSetup(DocType type, const QString& title, const QString& rightName, const QString& partyKind,
                              QVector<DraftColumn> columns, const QString& postCaption);

class DocumentScreen : public DocumentFrame {
    Q_OBJECT
public:
    DocumentScreen(const DocumentScreenSetup& setup, QWidget* parent = nullptr);
    ~DocumentScreen() override;

    // A new document: number, date and defaults of the kind, no lines.
    void startNew();
    // Existing-document mode on document `id`; an id that does not exist
    // gives an empty header.
    void openDocument(int id);
    // View mode disables the setup's viewDisabled commands.
    void setViewMode(bool view);
    bool viewMode() const { return viewMode_; }

    // "插入行": an empty row before the current one; returns its index.
    int insertRow();
    void deleteRow();
    void pickParty();
    void partyEntered();
    void pickItems();
    void showHistoryPrices();

    const DocumentScreenSetup& setup() const { return setup_; }
    DocumentDraft& draft() { return draft_; }
    DraftGridModel* lines() const { return lines_; }
    TGrid* grid() const override;
    ItemQuickPick* quickPick() const { return quickPick_; }
    QLineEdit* partyEdit() const { return partyEdit_; }
    QDateEdit* dateEdit() const { return dateEdit_; }
    QLineEdit* numberEdit() const { return numberEdit_; }
    QComboBox* warehouseBox() const { return warehouseBox_; }
    QLabel* balanceLabel() const { return balance_; }
    // The payment panel's fields; nullptr on screens without one.
    QComboBox* accountBox() const { return account_; }
    QLineEdit* paidEdit() const { return paid_; }
    QLineEdit* discountEdit() const { return discount_; }
    const PartyInfo& party() const { return party_; }
    bool isModified() const override { return draft_.modified(); }

protected:
    // Builds the screen's own fields, buttons and entries; called once by
    // the screen's constructor after the frame is in place.
    void buildFrame();

    // Hooks of the screens.
    virtual void buildHeader() {}      // extra header fields (addField)
    virtual void buildBottom() {}      // the bottom panel (addBottomField)
    virtual void buildCommands() {}    // extra commands (addButton, addPopup)
    virtual void showHeaderFields() {} // draft header → extra widgets
    virtual void takeHeaderFields() {} // extra widgets → draft header
    virtual void partyChanged() {}     // a party was chosen or a document shown
    // An item chosen for a row: fill its texts and prices.
    virtual void fillItem(DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) = 0;
    // Items of this document come from the party's region (quick pick, pick dialog).
    virtual bool regionItemsOnly() const { return true; }
    // Extra refusals before saving; false stops the command.
    virtual bool checkBeforeSave() { return true; }
    virtual DocumentHeader newHeader(const NewDocumentHeader& fresh);
    // Where the screen's documents are kept: the stock document store unless
    // a screen over another store (invoices, orders in xs_dd) says otherwise. storeDraft saves
    // (and posts) the draft in one transaction and returns the ID; loadDraft
    // fills the draft with a stored document.
    virtual int storeDraft(bool post);
    virtual void loadDraft(int id);
    virtual QVector<int> storedIds();
    virtual bool storedExists(int id);
    // The template and data a stored document prints with, and the template
    // "打印设计" opens.
    DocumentPrint storedPrint(int id) override;
    QString printTemplateName() const override;

    // Building blocks for the hooks.
    void addField(const QString& caption, QWidget* field, int span = 1);
    void addBottomField(const QString& caption, QWidget* field);
    // The payment panel: the account (zkid), the amount paid or received at
    // once (sfje) and the discount (yhje), with these captions.
    void addPaymentFields(const QString& account, const QString& amount, const QString& discount);
    QPushButton* addButton(const QString& caption, std::function<void()> run);
    void setPartyButtonAction(std::function<void()> run) { partyButtonAction_ = std::move(run); }
    QWidget* gridTools() const { return gridTools_; }
    void loadStored(int id);
    // Fills the row from the item; the first from the current row, the rest appended.
    void takeItems(const QVector<int>& itemIds);
    void setParty(int partyId);
    void showDocument();
    QHBoxLayout* bottomLayout() const { return bottom_; }

    DocumentScreenSetup setup_;
    DocumentDraft draft_;
    PartyInfo party_;
    LineMasks masks_;
    bool itemCodes_ = true;

    // The document frame's hooks.
    int storedId() const override { return draft_.header.id; }
    bool mayStore() override;
    int store(bool post) override;
    void showSaved(int id) override;
    void unpostStored(int id) override;
    void turnTo(int id) override { loadStored(id); }
    bool readyToPrint() override;
    void aboutToClose() override;

private:
    void buildGridTools();
    void buildCommandRow();
    void buildPopup();
    void wireKeyboard();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemTextTyped(int row);
    void quickPicked(int itemId, bool byDoubleClick);
    bool isLastEditableCell(const QModelIndex& index) const;
    bool isEntryCell(const QModelIndex& index) const;
    void editCell(int row, const QString& field);
    void appendRowAndEdit();
    void applyEditRights();
    // The change right of the screen's documents, for those that have one.
    QString changeRight() const;
    void takeHeader();
    void fillLists();

    DraftGridModel* lines_ = nullptr;
    ItemQuickPick* quickPick_ = nullptr;
    QGridLayout* header_ = nullptr;
    QHBoxLayout* bottom_ = nullptr;
    QHBoxLayout* commandRow_ = nullptr;
    QWidget* gridTools_ = nullptr;
    QLineEdit* partyEdit_ = nullptr;
    QDateEdit* dateEdit_ = nullptr;
    QLineEdit* numberEdit_ = nullptr;
    QComboBox* warehouseBox_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLabel* balance_ = nullptr;
    QComboBox* account_ = nullptr;
    QLineEdit* paid_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QList<QWidget*> headerChain_;
    std::function<void()> partyButtonAction_;
    int fieldCount_ = 0;
    bool viewMode_ = false;
    bool mayChange_ = true;
    bool showing_ = false;
    DataSet warehouses_;
};

} // namespace cs
