#include "ui/system/BackupCommands.h"

#include "core/backup/Backup.h"
#include "core/backup/YearEnd.h"
#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "ui/frame/Commands.h"
#include "ui/frame/TForm1.h"
#include "ui/system/Tfrm_njcl.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace cs {
namespace {

const QString kFailure = QStringLiteral("系统异常错误，请联系系统管理员！");

BackupFileAsker& fileAsker()
{
    static BackupFileAsker asker;
    return asker;
}

QString askForFile(QWidget* parent, bool saving)
{
    if (fileAsker())
        return fileAsker()(parent, saving);
    // The overwrite question is the command's own, with its own caption.
    return saving
        ? QFileDialog::getSaveFileName(parent, QStringLiteral("数据备份"), QString(), QString(), nullptr, QFileDialog::DontConfirmOverwrite)
        : QFileDialog::getOpenFileName(parent, QStringLiteral("数据恢复"));
}

QString textOf(const std::exception& e)
{
    const auto* error = dynamic_cast<const Error*>(&e);
    return error ? error->text() : QString::fromLocal8Bit(e.what());
}

// The backup of "数据备份" and of a year-end's first step. Returns the file
// written, or "" when the user cancelled, declined or the backup failed
// (the failure has been shown).
QString backUpAsking(QWidget* parent)
{
    const QString path = askForFile(parent, true);
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path) && !messages().question(QStringLiteral("文件已经存在，是否覆盖？"), QStringLiteral("错误")))
        return {};
    TWEXTOOL::ShowWait(QStringLiteral("正在备份数据,请稍候..."));
    try {
        BackupCompany(Tdm::current(), path);
    } catch (const std::exception& e) {
        TWEXTOOL::CloseWait();
        messages().info(kFailure + QLatin1Char('\n') + textOf(e), QStringLiteral("错误"));
        return {};
    }
    TWEXTOOL::CloseWait();
    messages().info(QStringLiteral("备份完成！"), QStringLiteral("提示"));
    return path;
}

// The main window ends the program; without one (a window of its own) the
// connection is given up all the same, so nothing works on the stale company.
void endProgram(QWidget* parent)
{
    TForm1* main = parent ? qobject_cast<TForm1*>(parent->window()) : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!main)
            main = qobject_cast<TForm1*>(w);
    if (main) {
        main->endAfterRestore();
        return;
    }
    messages().info(QStringLiteral("请关闭程序重新启动!!!"), QStringLiteral("提示"));
    if (Tdm::hasCurrent())
        Tdm::current().disconnect();
}

QWidget* runBackup(QWidget* parent)
{
    backUpAsking(parent);
    return nullptr;
}

QWidget* runRestore(QWidget* parent)
{
    const QString path = askForFile(parent, false);
    if (path.isEmpty())
        return nullptr;
    if (!QFileInfo(path).isFile()) {
        messages().info(QStringLiteral("文件不存在！"), QStringLiteral("错误"));
        return nullptr;
    }
    Tdm& dm = Tdm::current();
    // A company whose safety copy could not be written is not replaced.
    if (AutoBackup(dm).result != AutoBackupResult::Written) {
        messages().info(QStringLiteral("自动备份没有完成，为保护现有数据，恢复已取消"), QStringLiteral("错误"));
        return nullptr;
    }
    TWEXTOOL::ShowWait(QStringLiteral("正在恢复请稍候!!!"));
    try {
        RestoreCompany(dm, path);
    } catch (const BackupFileRejected& e) {
        TWEXTOOL::CloseWait();
        messages().info(e.text(), QStringLiteral("错误"));
        return nullptr;
    } catch (const std::exception& e) {
        TWEXTOOL::CloseWait();
        messages().info(kFailure + QLatin1Char('\n') + textOf(e), QStringLiteral("错误"));
        return nullptr;
    }
    TWEXTOOL::CloseWait();
    messages().info(QStringLiteral("恢复完成！"), QStringLiteral("提示"));
    endProgram(parent);
    return nullptr;
}

QWidget* runYearEnd(QWidget* parent)
{
    TWEXTOOL::ShowInfo(QStringLiteral("数据要进行年结操作,所有工作退出操作!!!"));
    const QString written = backUpAsking(parent);
    if (written.isEmpty())
        return nullptr;
    Tfrm_njcl dialog(written, parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // A refusal or failure reaches the command boundary, which shows it.
    CreateYearEndArchive(Tdm::current(), dialog.backupFile(), dialog.databaseName(), dialog.accountSetName());
    return nullptr;
}

} // namespace

void SetBackupFileAsker(BackupFileAsker asker) { fileAsker() = std::move(asker); }

void RegisterBackupCommands()
{
    RegisterCommand(QStringLiteral("数据备份"), runBackup);
    RegisterCommand(QStringLiteral("数据恢复"), runRestore);
    RegisterCommand(QStringLiteral("年结处理"), runYearEnd);
}

} // namespace cs
