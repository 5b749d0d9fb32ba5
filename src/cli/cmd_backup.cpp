// cangshu-cli backup / restore: the company database to and from a backup
// file, for scheduled backups and scripted restores.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/backup/Backup.h"
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QFileInfo>
#include <memory>

namespace cli {
namespace {

// Takes the options and the one FILE argument; false (message printed) on bad usage.
bool TakeFileArgument(const char* command, QStringList& args, cs::ConnectionConfig* config, QString* file, bool* overwrite)
{
    if (!TakeDatabaseOption(args, config))
        return false;
    // overwrite is null for restore, so there the flag is not taken out of args; a "--overwrite"
    // given to restore is left over and refused below as a second argument.
    if (overwrite)
        *overwrite = args.removeAll(QStringLiteral("--overwrite")) > 0;
    // Exactly one argument must remain and it may not look like an option: "backup --ovewrite"
    // (misspelt) leaves one argument starting with "--", which is refused rather than taken as a
    // file name.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        Err(QStringLiteral("用法: cangshu-cli %1 文件 [--db URL]%2")
                .arg(QString::fromLatin1(command), overwrite ? QStringLiteral(" [--overwrite]") : QString()));
        return false;
    }
    *file = args.first();
    return true;
}

// The company as it is, not upgraded: a backup copies what is there.
std::unique_ptr<Tdm> OpenExistingCompany(const cs::ConnectionConfig& config)
{
    // A missing SQLite file is refused here, before any Tdm is constructed on that path.
    if (config.backend == cs::Backend::Sqlite && !QFileInfo(config.file).isFile())
        throw cs::Error(QStringLiteral("公司数据库文件不存在: ") + config.file);
    auto dm = std::make_unique<Tdm>(config, QStringLiteral("cli"));
    // Schema version 0 is read as "no company of this program", as cmd_check reads it; unlike
    // cs::OpenCompany, this path neither creates nor upgrades the database.
    if (cs::SchemaVersion(*dm) == 0)
        throw cs::Error(QStringLiteral("%1 不是本程序的公司数据库").arg(config.describe()));
    return dm;
}

} // namespace

int RunBackup(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    QString file;
    bool overwrite = false;
    if (!TakeFileArgument("backup", args, &config, &file, &overwrite))
        return kUsage;
    // The existence check runs before the company is opened, so a refused run reads nothing from
    // the database.
    if (QFileInfo::exists(file) && !overwrite) {
        Err(QStringLiteral("文件已经存在: %1（加 --overwrite 覆盖）").arg(file));
        return kFailed;
    }
    try {
        auto dm = OpenExistingCompany(config);
        // Any cs::Error from opening or from writing the backup ends in the catch below, and the
        // success line is not printed.
        cs::BackupCompany(*dm, file);
    } catch (const cs::Error& e) {
        Err(QStringLiteral("备份失败: ") + e.text());
        return kFailed;
    }
    Out(QStringLiteral("备份完成: %1 → %2").arg(config.describe(), QFileInfo(file).absoluteFilePath()));
    return kOk;
}

int RunRestore(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    QString file;
    if (!TakeFileArgument("restore", args, &config, &file, nullptr))
        return kUsage;
    // A directory gets its own message here; otherwise the isFile test below would report it as
    // missing.
    if (QFileInfo(file).isDir()) {
        Err(QStringLiteral("%1 是文件夹，不是备份文件").arg(file));
        return kFailed;
    }
    if (!QFileInfo(file).isFile()) {
        Err(QStringLiteral("文件不存在！%1").arg(file));
        return kFailed;
    }
    try {
        // A company that is not there yet is created, then replaced.
        auto dm = cs::OpenCompany(config, QStringLiteral("cli"));
        // A safety copy of the current company is written first. Any result other than Written
        // cancels the restore, so the existing data is never replaced without that copy.
        const cs::AutoBackupOutcome safety = cs::AutoBackup(*dm);
        if (safety.result != cs::AutoBackupResult::Written) {
            Err(QStringLiteral("自动备份没有完成，为保护现有数据，恢复已取消"));
            return kFailed;
        }
        Out(QStringLiteral("自动备份: ") + safety.path);
        // The restore runs on the same data module that was just backed up, and the structure
        // version it reports is printed in the result line.
        const cs::BackupFileListing listing = cs::RestoreCompany(*dm, file);
        Out(QStringLiteral("恢复完成！%1 已恢复为 %2 的备份（结构版本 %3）")
                .arg(config.describe(), QFileInfo(file).absoluteFilePath())
                .arg(listing.schemaVersion));
    } catch (const cs::Error& e) {
        Err(QStringLiteral("恢复失败: ") + e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
