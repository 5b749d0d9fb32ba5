#pragma once
// The core library's log: warnings and the SQL of failing statements. Quiet
// by default; QT_LOGGING_RULES="cangshu.core.warning=true" turns it on (and
// "cangshu.*.warning=true" every library's).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)
