#pragma once
// The screen "自定义字段": any operator's column settings of any configurable
// screen. An operator other than code "00" who has no settings for a screen
// gets a copy of the template operator's when he is chosen. Captions and
// visibility are written row by row as they are edited.
#include "core/db/DataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGrid;

class Tfrm_zdyzd : public QDialog {
    Q_OBJECT
public:
    // Reads from Tdm::current() and shows the first operator's settings of
    // the first screen; a failing read throws cs::Error.
    explicit Tfrm_zdyzd(QWidget* parent = nullptr);

    // What the menu "表单字段定义" calls: shows the screen until it is closed.
    static void open(QWidget* parent);

    // Shows the settings of the chosen operator and screen (copying the
    // template's first where that applies); nothing while either list is empty.
    void showSettings();
    // "从新获取字段": the chosen operator's settings of the chosen screen
    // become a fresh template copy; nothing for code "00".
    void refetch();

    TGrid* operatorGrid() const { return operatorGrid_; }
    TGrid* screenGrid() const { return screenGrid_; }
    TGrid* settingsGrid() const { return settingsGrid_; }
    QLabel* titleLabel() const { return title_; }
    QPushButton* refetchButton() const { return refetch_; }
    QPushButton* closeButton() const { return close_; }

    // Writes a cell still being edited before the screen goes.
    void done(int result) override;

private:
    bool hasChoice() const;
    void readSettings();
    void writeRow(int row);

    cs::DataSet operators_;
    cs::DataSet screens_;
    cs::DataSet settings_;
    TGrid* operatorGrid_ = nullptr;
    TGrid* screenGrid_ = nullptr;
    TGrid* settingsGrid_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* refetch_ = nullptr;
    QPushButton* close_ = nullptr;
};
