#pragma once
// The print library's log (category "cangshu.print"): quiet by default,
// turned on with QT_LOGGING_RULES="cangshu.print.warning=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrint)
