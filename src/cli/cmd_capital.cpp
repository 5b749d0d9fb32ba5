// cangshu-cli capital AMOUNT: the amount in Chinese capital figures.
#include "cli/CliCommand.h"

#include "core/base/Errors.h"
#include "core/text/CapitalAmount.h"

#include <QRegularExpression>

namespace cli {

int RunCapital(const QStringList& args)
{
    if (args.size() != 1) {
        Err(QStringLiteral("用法: cangshu-cli capital 金额（例如 1204.06）"));
        return kUsage;
    }
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+(\\.\\d+)?\\s*$"));
    if (!number.match(args.first()).hasMatch()) {
        Err(QStringLiteral("金额必须是不小于 0 的数字: ") + args.first());
        return kUsage;
    }
    try {
        // The text is trimmed before conversion, because the pattern allows surrounding spaces.
        Out(CapitalAmount(args.first().trimmed().toDouble()));
    } catch (const cs::Error& e) {
        // A cs::Error raised by CapitalAmount is printed as is, with exit status kFailed rather
        // than kUsage.
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
