/*
 * Holds the chosen input method in a static that is filled lazily, with one read of sysfile.ini,
 * and builds the offered list from three environment variables plus the caller's choice.
 */
#include "core/system/InputMethods.h"

#include "core/db/ConnectionConfig.h"
#include "core/base/Ini.h"

#include <optional>

namespace cs {
namespace {

std::optional<QString>& chosen()
{
    // An empty optional means the ini file has not been read yet; once the first read or
    // SetCurrentInputMethod has set it, the file is not read again.
    static std::optional<QString> name;
    return name;
}

} // namespace

QString CurrentInputMethod()
{
    if (!chosen())
        chosen() = ReadIniValue(SysfileIniPath(), QStringLiteral("system"), QStringLiteral("ime"));
    return *chosen();
}

void SetCurrentInputMethod(const QString& name) { chosen() = name; }

QStringList OfferedInputMethods(const QString& current)
{
    QString xim = qEnvironmentVariable("XMODIFIERS");
    const int at = xim.indexOf(QStringLiteral("@im="));
    // Example: an XMODIFIERS value of "@im=abc@x" yields "abc"; without "@im=" the entry is blank
    // and is dropped by the loop below.
    xim = at < 0 ? QString() : xim.mid(at + 4).section(QLatin1Char('@'), 0, 0);
    QStringList out;
    for (const QString& name : {qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("GTK_IM_MODULE"), xim, current}) {
        const QString n = name.trimmed();
        if (!n.isEmpty() && !out.contains(n))
            out << n;
    }
    return out;
}

} // namespace cs
