#pragma once
// What the screen tests read from and do to a grid, and a count from the
// current company.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace cs::test {

inline int Count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(Tdm::current(), sql, params).toInt(); }

// The column titles, left to right.
inline QStringList Titles(TGrid* grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The displayed texts of one grid column, top to bottom.
inline QStringList ColumnTexts(TGrid* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->data(grid->model()->index(r, column)).toString();
    return out;
}

// Makes the row whose field reads `value` current, as a click on its cell in
// `viewColumn` would; its row number, or -1.
inline int SelectRow(TGrid* grid, const QString& field, const QVariant& value, int viewColumn = 0)
{
    const int row = grid->dataSet()->locate(field, value);
    if (row >= 0)
        grid->view()->setCurrentIndex(grid->model()->index(row, viewColumn));
    return row;
}

// A user's double click: a view reacts only when the press hit the same cell.
inline void DoubleClickCurrentRow(QTableView* view)
{
    const QPoint at = view->visualRect(view->currentIndex()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Notices a dialog of type T being shown and rejects it at once, so a test
// of a refusal fails instead of hanging when the dialog opens after all.
template <class T> class ShowWatch : public QObject {
public:
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool opened = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* dialog = qobject_cast<T*>(watched); dialog && event->type() == QEvent::Show) {
            opened = true;
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        return false;
    }
};

} // namespace cs::test
