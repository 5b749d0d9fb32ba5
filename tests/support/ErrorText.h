#pragma once
// The rules' refusals as the tests compare them.
#include "core/base/Errors.h"

#include <QString>
#include <functional>

namespace cs::test {

// The text of the error `f` raises; "" when it raises none.
inline QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const cs::Error& e) {
        return e.text();
    }
    return {};
}

// The text an error with this message shows.
inline QString ErrorText(const QString& message) { return QStringLiteral("错误:") + message; }

} // namespace cs::test
