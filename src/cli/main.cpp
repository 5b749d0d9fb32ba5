// cangshu-cli: the core's commands for scripts, automation and benchmarks.
#include "cli/CliCommand.h"
#include "cli/CliLogging.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

void PrintHelp()
{
    cli::Out(QStringLiteral("用法: cangshu-cli <命令> [参数]"));
    cli::Out(QString());
    cli::Out(QStringLiteral("命令:"));
    for (const cli::Command& c : cli::Commands())
        cli::Out(
            QStringLiteral("  %1 %2\n      %3").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage), QString::fromUtf8(c.summary)));
    cli::Out(QString());
    cli::Out(QStringLiteral("数据库地址 URL: sqlite:文件路径 或 postgresql://用户@服务器:端口/数据库"));
    cli::Out(QStringLiteral("未给出 --db 时使用数据目录中 sysfile.ini 的设置（数据目录: $CANGSHU_HOME 或 ~/.local/share/cangshu）"));
}

// "cangshu-cli COMMAND --help": that command's usage, from the command table.
void PrintCommandHelp(const cli::Command& c)
{
    cli::Out(QStringLiteral("用法: cangshu-cli %1 %2").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage)));
    cli::Out(QStringLiteral("  %1").arg(QString::fromUtf8(c.summary)));
    if (c.details)
        cli::Out(QString::fromUtf8(c.details));
}

bool AsksForHelp(const QStringList& args) { return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")); }

// Qt's complaints about the session it runs in (no XDG_RUNTIME_DIR under cron,
// ssh or a service) are not the program's: standard error keeps the
// program's own messages, which scripts read.
QtMessageHandler qtHandler = nullptr;

void DropSessionWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Printing to PDF needs the font database of a GUI application (on the
    // offscreen platform: no display); the other commands stay console-only.
    qtHandler = qInstallMessageHandler(DropSessionWarnings);
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        PrintHelp();
        return args.isEmpty() ? cli::kUsage : cli::kOk;
    }
    const QString name = args.takeFirst();
    for (const cli::Command& c : cli::Commands())
        if (name == QLatin1String(c.name)) {
            if (AsksForHelp(args)) {
                PrintCommandHelp(c);
                return cli::kOk;
            }
            const int status = c.run(args);
            if (status != cli::kOk)
                qCWarning(lcCli).noquote() << "command" << name << "ended with status" << status;
            return status;
        }
    cli::Err(QStringLiteral("未知命令: %1（cangshu-cli --help 列出全部命令）").arg(name));
    return cli::kUsage;
}
