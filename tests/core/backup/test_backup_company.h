#pragma once
// What the backup tests share: a demo company, a picture of every table
// (row count and a checksum of its rows) to compare a company with, and
// files to damage.
#include "core/backup/Backup.h"
#include "core/db/SchemaObjects.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/demo/DemoCompany.h"
#include "support/CompanyDb.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>

namespace cs::test {

struct TableState {
    int rows = 0;
    QByteArray checksum;
    bool operator==(const TableState& o) const { return rows == o.rows && checksum == o.checksum; }
};
using CompanyState = std::map<QString, TableState>;

inline void PrintTo(const TableState& s, std::ostream* os) { *os << s.rows << " rows, " << s.checksum.toHex().left(12).constData(); }

// Every table and view of the company with its rows in a stable order.
inline CompanyState Snapshot(Tdm& dm)
{
    QStringList names;
    {
        QSqlQuery q(dm.adoc);
        Exec(q,
             dm.backend() == Backend::Sqlite
                 ? QStringLiteral(
                     "select name from sqlite_master where type in ('table', 'view') and name not like 'sqlite\\_%' escape '\\'")
                 : QStringLiteral("select table_name from information_schema.tables where table_schema = 'public'"));
        while (q.next())
            names << q.value(0).toString().toLower();
    }
    CompanyState state;
    for (const QString& name : names) {
        QStringList rows;
        QSqlQuery q(dm.adoc);
        Exec(q, QStringLiteral("select * from ") + name);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << values.join(QChar(0x1f));
        }
        rows.sort();
        state[name] = {int(rows.size()), QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha1)};
    }
    return state;
}

// Restoring `path` is refused with a text containing `message`, and neither
// a row nor an object of the company changes.
inline void ExpectRestoreRefused(Tdm& dm, const QString& path, const QString& message)
{
    const CompanyState rows = Snapshot(dm);
    const SchemaObjects objects = CompanySchemaObjects(dm);
    QString refusal;
    try {
        RestoreCompany(dm, path);
    } catch (const BackupFileRejected& e) {
        refusal = e.text();
    }
    EXPECT_TRUE(refusal.contains(message)) << refusal.toStdString();
    EXPECT_EQ(Snapshot(dm), rows);
    EXPECT_TRUE(CompanySchemaObjects(dm) == objects) << "the company's objects changed";
}

// Overwrites the middle of a file with garbage.
inline void DamageMiddle(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    f.seek(size / 2);
    f.write(QByteArray(int(std::min<qint64>(size / 4, 64 * 1024)), '\x5a'));
}

class BackupTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (!dm_)
            return;
        CreateDemoCompany(dm());
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

} // namespace cs::test
