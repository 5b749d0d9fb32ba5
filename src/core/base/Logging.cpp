/*
 * Defines the core category, where only critical messages show by default.
 */
#include "core/base/Logging.h"

Q_LOGGING_CATEGORY(lcCore, "cangshu.core", QtCriticalMsg)
