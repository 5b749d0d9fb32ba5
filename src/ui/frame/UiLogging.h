#pragma once
// The screens' log (category "cangshu.ui"): quiet by default, turned on with
// QT_LOGGING_RULES="cangshu.ui.warning=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
