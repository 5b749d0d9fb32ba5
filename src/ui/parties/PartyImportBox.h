#pragma once
// "导入EXCEL" of the party list: "打开" reads the first sheet of a
// spreadsheet into a grid, "导入" saves each row after the title row as a
// new party under the list's level, one transaction per row. Refused rows
// are listed together; when every row was saved the dialog says "处理成功"
// and closes.
#include "core/db/DataSet.h"
#include "core/io/SheetReader.h"

#include <QDialog>

class QPushButton;
class TGrid;

class PartyImportBox : public QDialog {
    Q_OBJECT
public:
    explicit PartyImportBox(const QString& parentCode, QWidget* parent = nullptr);

    // "打开": true when a sheet was read and is shown.
    bool openFile();
    // "导入".
    void runImport();

    // Parties saved by this dialog so far.
    int savedRows() const { return saved_; }
    const cs::Sheet& sheet() const { return sheet_; }
    TGrid* grid() const { return grid_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* importButton() const { return import_; }

private:
    void showSheet();

    QString parentCode_;
    cs::Sheet sheet_;
    cs::DataSet rows_;
    int saved_ = 0;
    TGrid* grid_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* import_ = nullptr;
};

// Shows the dialog for a new party's parent code; true when it saved any party.
bool ImportPartiesFromExcel(const QString& parentCode, QWidget* parent);
