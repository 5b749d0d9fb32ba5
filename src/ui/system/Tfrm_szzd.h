#pragma once
// The dialog "设置字段": one operator's column settings of one screen, by
// position. Edits stay here until 保存 writes the changed rows in one
// transaction; 关闭 drops them.
#include "core/db/DataSet.h"
#include "ui/widgets/GridColumnSettings.h"

#include <QDialog>
#include <QHash>

class QPushButton;
class TGrid;

class Tfrm_szzd : public QDialog {
    Q_OBJECT
public:
    // Reads the rows from Tdm::current(); a failing read throws cs::Error.
    Tfrm_szzd(const QString& screen, const QString& operatorName, QWidget* parent = nullptr);

    // The 保存 command: takes a cell still being edited, writes the rows that
    // differ from what was read and closes. On an error the message is shown
    // and the dialog stays open with its edits.
    bool save();
    // The rows whose caption, width, visibility or input-method mark the user changed.
    QVector<cs::ColumnSetting> changedRows() const;

    TGrid* grid() const { return grid_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

private:
    cs::DataSet rows_;
    QHash<int, cs::ColumnSetting> stored_; // as read, by autoid
    TGrid* grid_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};
