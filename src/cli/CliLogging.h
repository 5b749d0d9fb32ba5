#pragma once
// The command line's log (category "cangshu.cli"): quiet by default, turned
// on with QT_LOGGING_RULES="cangshu.cli.warning=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCli)
