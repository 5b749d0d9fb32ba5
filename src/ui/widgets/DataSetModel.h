#pragma once
// A table model over a DataSet (not owned): one model column per grid
// column, showing the column's field. Editable columns write straight back
// into the DataSet.
#include "core/db/DataSet.h"
#include "core/base/CellText.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QString>
#include <QVector>

struct GridColumn {
    QString field{};
    QString title{};
    int width = 80; // pixels
    bool visible = true;
    int tag = 0; // 1: the footer sums this column (and it takes Chinese input)
    bool readOnly = true;
    QString format{};   // display mask for numbers, e.g. "0.00" or "#,##0.00"
    bool check = false; // a 0/1 field shown as a check box; a click or Space toggles it unless readOnly
    // The input method for Chinese entry in this column (empty: none). The
    // editors the grid opens here carry it as the dynamic property "ime".
    QString inputMethod{};
    // Texts shown for stored codes ("K" → "客户"); other values show as they are.
    QMap<QString, QString> valueTexts{};
};

namespace cs {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(DataSet* data);
    DataSet* dataSet() const { return data_; }
    void setColumns(const QVector<GridColumn>& columns);
    const QVector<GridColumn>& columns() const { return columns_; }
    // Rebuilds the view after the DataSet changed behind the model's back.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A paged DataSet (DataSet::openPaged) is fetched a page at a time as the view scrolls.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Fetches every remaining row, announced to the views in one insertion.
    void fetchAll();

    // The raw value of a cell (null when the field is missing).
    QVariant rawValue(int row, int column) const;
    // True when the column shows numbers: it has a mask or its first value is a number.
    bool isNumericColumn(int column) const;

Q_SIGNALS:
    // A user edit was written into the DataSet.
    void cellEdited(int row, int column);

private:
    int fieldOf(int column) const;
    // Reads a paged list's open SQLite statement to its end in idle time.
    void drainInIdleTime();
    QVariant typedValue(int column, const QVariant& old, const QVariant& input, bool* ok) const;

    DataSet* data_ = nullptr;
    QVector<GridColumn> columns_;
    QVector<int> fieldIndex_; // per column, into data_->fields(); -1 when missing
    bool draining_ = false;
};

} // namespace cs
