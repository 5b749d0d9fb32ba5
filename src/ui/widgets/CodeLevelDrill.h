#pragma once
// A grid that shows one level of a coded tree (items, parties) at a time:
// entering a row that has rows under it lists that level, back() returns to
// the level above. What a level holds comes from the caller's reader, so a
// summary, a stock report or a set-up list can drill the same way.
#include "core/db/DataSet.h"
#include "ui/widgets/DataSetModel.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class TGrid;

namespace cs {

class CodeLevelDrill : public QWidget {
    Q_OBJECT
public:
    // The rows of the level under `parentCode`.
    using LevelReader = std::function<DataSet(const QString& parentCode)>;
    // Whether row `row` has a level under it; by default its wp_sfxj is "*".
    using HasLevel = std::function<bool(const DataSet& rows, int row)>;

    CodeLevelDrill(const QVector<GridColumn>& columns, QWidget* parent = nullptr);

    void setReader(LevelReader reader) { reader_ = std::move(reader); }
    void setHasLevel(HasLevel hasLevel) { hasLevel_ = std::move(hasLevel); }
    // The field holding a row's own code (default wp_ccbm).
    void setCodeField(const QString& field) { codeField_ = field; }

    // Lists the level under `rootCode` and forgets the levels below.
    void showTop(const QString& rootCode = QStringLiteral("00000"));
    // Lists the current level again.
    void reload();
    // Lists the level under row `row`; false (nothing changes) when it has none.
    bool enter(int row);
    // Lists the level above; false at the top.
    bool back();
    // Shows rows that are no level of the tree (a flat list); back() returns to the current level.
    void showRows(DataSet rows);
    // Keeps the rows whose fields contain `keyword` (any case); an empty keyword shows all again.
    void filter(const QString& keyword, const QStringList& fields);

    TGrid* grid() const { return grid_; }
    DataSet& rows() { return rows_; }
    // The parent codes from the top to the level shown.
    const QStringList& path() const { return path_; }

Q_SIGNALS:
    // A double-click on a row without a level under it.
    void leafActivated(int row);

private:
    void setRows(DataSet rows);

    TGrid* grid_ = nullptr;
    DataSet rows_;
    LevelReader reader_;
    HasLevel hasLevel_;
    QString codeField_ = QStringLiteral("wp_ccbm");
    QStringList path_;
    bool flat_ = false;
};

} // namespace cs
