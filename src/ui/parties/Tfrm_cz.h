#pragma once
// The find dialog "查找" of a master-data list: one of the table's fields as
// listed in xt_tablefields (by caption), a value, and either a filter on the
// grid's rows (the field contains the value) or a move to the first row whose
// field equals the value.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGrid;

class Tfrm_cz : public QDialog {
    Q_OBJECT
public:
    // Reads the fields of `table` from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_cz(const QString& table, QWidget* parent = nullptr);

    // Shows the dialog for the grid's rows; on OK applies it and returns true.
    static bool run(TGrid* grid, const QString& table, QWidget* parent = nullptr);

    // The chosen field's column name; empty when the table has none listed.
    QString field() const;
    // What OK does, on the grid's DataSet; the value is taken trimmed.
    void applyTo(TGrid* grid) const;

    QComboBox* fieldBox() const { return field_; }
    QLineEdit* valueEdit() const { return value_; }
    QRadioButton* filterButton() const { return filter_; }
    QRadioButton* locateButton() const { return locate_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QComboBox* field_;
    QLineEdit* value_;
    QRadioButton* filter_;
    QRadioButton* locate_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
