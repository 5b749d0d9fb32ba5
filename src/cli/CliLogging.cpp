/*
 * Defines lcCli, which shows only critical messages unless logging rules allow more.
 */
#include "cli/CliLogging.h"

Q_LOGGING_CATEGORY(lcCli, "cangshu.cli", QtCriticalMsg)
