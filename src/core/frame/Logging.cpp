/*
 * Defines the core log category, which by default shows only critical messages.
 */
#include "core/frame/Logging.h"

Q_LOGGING_CATEGORY(lcCore, "cangshu.core", QtCriticalMsg)
