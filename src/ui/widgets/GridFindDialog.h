// Screens: GridFindDialogBox.
#pragma once
// The find dialog of a grid column: filter the grid's rows by a text, or move
// to the first row with that value, and sort by the column.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TGrid;

// The dialog itself, so a test can fill it and press its buttons.
class GridFindDialogBox : public QDialog {
    Q_OBJECT
public:
    explicit GridFindDialogBox(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* textEdit() const { return text_; }
    QRadioButton* filterButton() const { return filter_; }
    QRadioButton* locateButton() const { return locate_; }
    QRadioButton* ascendingButton() const { return ascending_; }
    QRadioButton* descendingButton() const { return descending_; }
    QRadioButton* unsortedButton() const { return unsorted_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // What OK does: filter or locate by a non-blank text, then sort, on the
    // grid's column `field`.
    void applyTo(TGrid* grid, const QString& field) const;

private:
    QLineEdit* text_;
    QRadioButton* filter_;
    QRadioButton* locate_;
    QRadioButton* ascending_;
    QRadioButton* descending_;
    QRadioButton* unsorted_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog for the grid's field (caption: the column's title). On OK
// applies the choices and returns true; Cancel changes nothing.
bool GridFindDialog(TGrid* grid, const QString& field, const QString& caption);
