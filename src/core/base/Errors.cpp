/*
 * Rule failures are thrown as Error with the "错误:" prefix.
 */
#include "core/base/Errors.h"

namespace cs {

void RaiseError(const QString& text) { throw Error(QStringLiteral("错误:") + text); }

} // namespace cs
