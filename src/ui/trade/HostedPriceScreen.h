#pragma once
// The base of the price screens the menu hosts in a tab: closing saves the
// grid's column settings once and hands a hosted screen back to its page
// control; shown as a window of its own it closes as a dialog does.
#include <QDialog>
#include <QString>

class TGrid;

class HostedPriceScreen : public QDialog {
    Q_OBJECT
public:
    explicit HostedPriceScreen(const QString& settingsName, QWidget* parent = nullptr);

public Q_SLOTS:
    void done(int result) override;

protected:
    // The grid whose layout is kept per operator (applied now, saved on close).
    void keepLayoutOf(TGrid* grid);

private:
    QString settingsName_;
    TGrid* kept_ = nullptr;
    bool closed_ = false;
};
