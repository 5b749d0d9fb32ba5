#include "CliCommand.h"

#include <cstdio>

namespace cli {

int RunInit(const QStringList& args);
int RunDemo(const QStringList& args);
int RunCapital(const QStringList& args);
int RunLunar(const QStringList& args);

const QList<Command>& Commands()
{
    static const QList<Command> list = {
        {"init", "[--db URL]", "创建或升级公司数据库，并显示其结构版本", RunInit},
        {"demo", "[--db URL]", "创建演示公司（仓库、物品、客户、供应商、操作员）", RunDemo},
        {"capital", "金额", "显示金额的中文大写（如 1204.06 → 壹仟贰佰零肆元零陆分）", RunCapital},
        {"lunar", "yyyy-MM-dd", "显示某日的农历、节气和节日（1901-01-01 至 2050-12-31）", RunLunar},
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
