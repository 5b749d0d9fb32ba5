/*
 * Defines lcPrint.
 */
#include "print/PrintLogging.h"

// Only critical messages are enabled by default, so warnings need logging rules to appear.
Q_LOGGING_CATEGORY(lcPrint, "cangshu.print", QtCriticalMsg)
