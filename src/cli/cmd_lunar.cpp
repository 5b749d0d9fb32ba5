// cangshu-cli lunar: the Chinese calendar line of a date.
#include "cli/CliCommand.h"

#include "core/text/LunarDateText.h"

#include <QDate>

namespace cli {

int RunLunar(const QStringList& args)
{
    if (args.size() != 1) {
        Err(args.isEmpty() ? QStringLiteral("lunar: 缺少日期，格式为 yyyy-MM-dd")
                           : QStringLiteral("lunar: 只需一个日期，格式为 yyyy-MM-dd"));
        return kUsage;
    }
    // The date must follow yyyy-MM-dd exactly, and a day that does not exist, such as 2024-02-30,
    // gives an invalid QDate.
    const QDate date = QDate::fromString(args.first(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        Err(QStringLiteral("lunar: 无效的日期 %1，格式为 yyyy-MM-dd").arg(args.first()));
        return kUsage;
    }
    const QString text = cs::LunarDateText(date);
    // LunarDateText answers with empty text for a date it cannot place. That case is reported as
    // out of range with kUsage, like the other input errors.
    if (text.isEmpty()) {
        Err(QStringLiteral("lunar: 日期 %1 超出范围，只支持 1901-01-01 至 2050-12-31").arg(args.first()));
        return kUsage;
    }
    Out(text);
    return kOk;
}

} // namespace cli
