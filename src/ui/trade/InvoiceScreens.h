// Screens: Tfrm_kp.
#pragma once
// "开票单": the sales invoice (heading "销售开票", DocType::SalesInvoiceLine)
// and purchase invoice (heading "采购开票", PurchaseInvoiceLine) on the shared document frame. The
// invoices are kept in kp/kpsub rather than the stock document store, so
// the screen stores, loads, pages and prints through the invoice commands;
// it has no warehouse and no posting. "选单" (sales) or "选择" (purchase)
// takes the party's delivered or received lines not yet fully invoiced.
#include "ui/document/DocumentScreen.h"

class QLineEdit;

class Tfrm_kp : public cs::DocumentScreen {
    Q_OBJECT
public:
    explicit Tfrm_kp(bool sales, QWidget* parent = nullptr);

    bool isSales() const;
    // "选单" / "选择": the source lines dialog, then its ticked lines.
    void pickSourceLines();
    // "来源单据": the current line's delivery or receipt, for viewing; an
    // invoiced one shows there why it can no longer be unposted.
    void openSourceDocument();

    QLineEdit* partyNumberEdit() const { return partyNumber_; }
    QLineEdit* amountEdit() const { return amount_; }

protected:
    void buildHeader() override;
    void buildCommands() override;
    void showHeaderFields() override;
    void partyChanged() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
    bool regionItemsOnly() const override { return false; }
    bool checkBeforeSave() override;
    int storeDraft(bool post) override;
    void loadDraft(int id) override;
    QVector<int> storedIds() override;
    bool storedExists(int id) override;
    cs::DocumentPrint storedPrint(int id) override;
    QString printTemplateName() const override;

private:
    void showAmount();

    QLineEdit* partyNumber_ = nullptr;
    QLineEdit* amount_ = nullptr;
};

namespace cs {

// "销售开票" and "采购开票" in the menu; invoices (by the kinds of
// their journal rows) in the document dispatcher.
void RegisterInvoiceCommands();

} // namespace cs
