#include "CliCommand.h"

#include <cstdio>

namespace cli {

int RunInit(const QStringList& args);

const QList<Command>& Commands()
{
    static const QList<Command> list = {
        {"init", "[--db URL]", "创建或升级公司数据库，并显示其结构版本", RunInit},
    };
    return list;
}

void Out(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Err(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

} // namespace cli
