/*
 * Only critical messages pass by default; warnings and below need a logging rule.
 */
#include "ui/frame/UiLogging.h"

Q_LOGGING_CATEGORY(lcUi, "cangshu.ui", QtCriticalMsg)
