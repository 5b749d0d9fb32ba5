// Screens: Tfrm_xsdgl, Tfrm_xsthdgl (over SalesDocumentScreen).
#pragma once
// The sales document screens: delivery ("销售单") and return
// ("销售退货单"), on the shared document frame.
#include "ui/document/DocumentScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Header fields both sales screens have: currency and handler.
class SalesDocumentScreen : public cs::DocumentScreen {
    Q_OBJECT
public:
    using cs::DocumentScreen::DocumentScreen;

    void pickHandler(); // "..." beside the handler
    QComboBox* currencyBox() const { return currency_; }
    QLineEdit* handlerEdit() const { return handler_; }
    QLabel* priceLabel() const { return priceLabel_; }

protected:
    void buildHeader() override;
    void showHeaderFields() override;
    void takeHeaderFields() override;
    // The price caption follows the party's tax flag.
    void partyChanged() override;

    QComboBox* currency_ = nullptr;
    QLineEdit* handler_ = nullptr;
    QLabel* priceLabel_ = nullptr;
};

class Tfrm_xsdgl : public SalesDocumentScreen {
    Q_OBJECT
public:
    explicit Tfrm_xsdgl(QWidget* parent = nullptr);

    void pickOrderLines(); // "选单"
    QCheckBox* newAfterSave() const { return newAfterSave_; }

    // The discount panel, shown with option 10; nullptr without it.
    QLabel* totalLabel() const { return total_; }

protected:
    void buildHeader() override;
    void buildBottom() override;
    void buildCommands() override;
    void showHeaderFields() override;
    void takeHeaderFields() override;
    void partyChanged() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
    void afterSave(bool post) override;

private:
    QLineEdit* customerOrder_ = nullptr;
    QComboBox* paymentNote_ = nullptr;
    QLabel* maker_ = nullptr;
    QLabel* dailyNumber_ = nullptr;
    QLabel* contact_ = nullptr;
    QCheckBox* newAfterSave_ = nullptr;
    QLabel* salesRate_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* prepaidRate_ = nullptr;
    QLabel* afterDiscount_ = nullptr;
};

class Tfrm_xsthdgl : public SalesDocumentScreen {
    Q_OBJECT
public:
    explicit Tfrm_xsthdgl(QWidget* parent = nullptr);

    void pickDeliveryLines(); // "销售单"

protected:
    void buildBottom() override;
    void buildCommands() override;
    void takeHeaderFields() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
};
