#pragma once
// Shared by the ledger screen tests: ledger rows through the core writers,
// and grid helpers.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/io/SheetReader.h"
#include "core/money/LedgerWriters.h"
#include "core/system/CurrentOperator.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ScreenCompany.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace ledger_test {

using cs::test::NewParty;
using cs::test::PartyCode;
using cs::test::Titles;

inline double scalar(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(Tdm::current(), sql, params).toDouble(); }

// A posted stock document's ledger row and, when given, its journal lines.
inline void post(int kind, int id, const QDate& date, int party, double total, double discount = 0, double paid = 0,
                 const QVector<cs::JournalLine>& lines = {})
{
    cs::LedgerDocument doc;
    doc.kind = kind;
    doc.id = id;
    doc.date = date;
    doc.partyId = party;
    doc.number = QStringLiteral("D%1").arg(id);
    doc.remark = QStringLiteral("单据%1").arg(id);
    doc.total = total;
    doc.discount = discount;
    doc.paidAtOnce = paid;
    cs::WriteDocumentLedger(Tdm::current(), doc);
    if (!lines.isEmpty())
        cs::WriteDocumentJournal(Tdm::current(), doc, lines);
}

inline void pay(int kind, int id, const QDate& date, int party, double lines, double discount = 0)
{
    cs::LedgerPayment p;
    p.kind = kind;
    p.id = id;
    p.date = date;
    p.partyId = party;
    p.number = QStringLiteral("P%1").arg(id);
    p.remark = QStringLiteral("收付%1").arg(id);
    p.linesTotal = lines;
    p.discount = discount;
    cs::WritePaymentLedger(Tdm::current(), p);
}

inline QStringList column(TGrid* grid, const QString& field)
{
    QStringList out;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r)
        out << grid->dataSet()->value(r, field).toString();
    return out;
}

inline int columnOf(TGrid* grid, const QString& title) { return int(Titles(grid).indexOf(title)); }

inline QString footer(TGrid* grid, const QString& title) { return grid->footerText(columnOf(grid, title)); }

// Exports the grid to a temporary .xlsx and checks that the sheet shows the
// grid: the titles in the first row, then every cell as the grid shows it
// (numbers compared as numbers, since the sheet keeps the value and the grid
// its masked text).
inline void verifyExportEqualsGrid(TGrid* grid, const std::function<bool()>& exportNow)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    SetExportFileAsker([path](QWidget*) { return path; });
    QVERIFY(exportNow());
    const cs::Sheet sheet = cs::ReadFirstSheet(path);
    QCOMPARE(sheet.rows.value(0), Titles(grid));
    QCOMPARE(sheet.rows.size(), grid->model()->rowCount() + 1);
    QVERIFY(grid->model()->rowCount() > 0);
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString shown = grid->model()->data(grid->model()->index(r, c)).toString();
            const QString cell = sheet.cell(r + 1, c);
            bool a = false, b = false;
            const double x = shown.toDouble(&a), y = cell.toDouble(&b);
            if (a && b)
                QVERIFY2(qAbs(x - y) < 1e-9, qPrintable(QStringLiteral("%1,%2: %3 / %4").arg(r).arg(c).arg(shown, cell)));
            else
                QVERIFY2(shown == cell, qPrintable(QStringLiteral("%1,%2: %3 / %4").arg(r).arg(c).arg(shown, cell)));
        }
}

} // namespace ledger_test
