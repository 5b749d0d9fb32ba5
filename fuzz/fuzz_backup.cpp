// Backup files, as a restore reads and checks them before anything is
// restored: a SQLite company file whose pages, header and schema are mutated.
// (A PostgreSQL archive is read by pg_restore, a program of its own.)
#include "FuzzTarget.h"

#include "core/backup/BackupBackends.h"
#include "core/backup/BackupFiles.h"
#include "core/db/Schema.h"
#include "core/db/Tdm.h"

#include <QFile>

#include <stdexcept>

namespace {

// A freshly made company, compacted as a backup is.
QList<QByteArray> seeds()
{
    cs::ConnectionConfig config;
    config.file = fuzz::ScratchDir() + QStringLiteral("company.db");
    const QString copy = fuzz::ScratchDir() + QStringLiteral("backup.db");
    {
        auto dm = cs::OpenCompany(config, QStringLiteral("fuzz_seed"));
        cs::backup::SqliteWriteCopy(*dm, copy);
    }
    QFile f(copy);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the seed backup cannot be read");
    return {f.readAll()};
}

bool run(const QByteArray& input)
{
    cs::BackupFileList(cs::Backend::Sqlite, fuzz::ScratchFile(QStringLiteral("input.db"), input));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return fuzz::Main(argc, argv,
                      {"backup",
                       seeds,
                       run,
                       {QByteArray("SQLite format 3\0", 16), "CREATE TABLE", "CREATE TRIGGER", "CREATE VIEW", "sys_schema", "kh_yhyinfo",
                        QByteArray("\x0d\x00\x00\x00", 4), QByteArray("\x05\x00\x00\x00", 4), QByteArray("\xff\xff\xff\xff", 4),
                        QByteArray("\x10\x00", 2), QByteArray("\x01\x01", 2)},
                       8 << 20});
}
