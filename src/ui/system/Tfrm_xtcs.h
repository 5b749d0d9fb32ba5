#pragma once
// The parameter screen "参数设置": the costing method and the input method,
// the on/off options ("其他") and the text options ("系统参数") of sys_xtcs.
// One 保存 writes them all through SaveParameters.
#include "core/db/DataSet.h"
#include "core/system/Parameters.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TGrid;

class Tfrm_xtcs : public QDialog {
    Q_OBJECT
public:
    // Reads the options from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_xtcs(QWidget* parent = nullptr);

    // What the main menu calls: shows the screen until it is closed.
    static void open(QWidget* parent);

    // The 保存 command: the input method into sysfile.ini, then every option
    // in one transaction. Tells "保存成功!!!" and returns true when saved; on
    // an error the message is shown and the input stays as it is.
    bool save();
    // The options as the screen holds them now.
    ParameterChanges changes() const;

    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* fixedCostButton() const { return fixedCost_; }
    QRadioButton* movingAverageButton() const { return movingAverage_; }
    QComboBox* inputMethodBox() const { return inputMethod_; }
    TGrid* switchGrid() const { return switchGrid_; }
    TGrid* textGrid() const { return textGrid_; }
    // Tells why an option was read differently from its stored text; nullptr when none was.
    QLabel* problemLabel() const { return problem_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

private:
    QWidget* costingPage();
    QWidget* switchPage();
    QWidget* textPage();

    cs::DataSet switches_;
    cs::DataSet texts_;
    QTabWidget* tabs_ = nullptr;
    QRadioButton* fixedCost_ = nullptr;
    QRadioButton* movingAverage_ = nullptr;
    QComboBox* inputMethod_ = nullptr;
    TGrid* switchGrid_ = nullptr;
    TGrid* textGrid_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};
