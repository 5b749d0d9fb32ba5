// cangshu-cli: the core's commands for scripts, automation and benchmarks.
#include "CliCommand.h"

#include <QCoreApplication>

namespace {

void PrintHelp()
{
    cli::Out(QStringLiteral("用法: cangshu-cli <命令> [参数]"));
    cli::Out(QString());
    cli::Out(QStringLiteral("命令:"));
    for (const cli::Command& c : cli::Commands())
        cli::Out(QStringLiteral("  %1 %2\n      %3")
                     .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage), QString::fromUtf8(c.summary)));
    cli::Out(QString());
    cli::Out(QStringLiteral("数据库地址 URL: sqlite:文件路径 或 postgresql://用户@服务器:端口/数据库"));
    cli::Out(QStringLiteral("未给出 --db 时使用数据目录中 sysfile.ini 的设置（数据目录: $CANGSHU_HOME 或 ~/.local/share/cangshu）"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        PrintHelp();
        return args.isEmpty() ? cli::kUsage : cli::kOk;
    }
    const QString name = args.takeFirst();
    for (const cli::Command& c : cli::Commands())
        if (name == QLatin1String(c.name))
            return c.run(args);
    cli::Err(QStringLiteral("未知命令: %1（cangshu-cli --help 列出全部命令）").arg(name));
    return cli::kUsage;
}
