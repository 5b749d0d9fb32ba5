#pragma once
// Minimal Windows-style ini access: sections and keys are matched without
// regard to case, a missing file, section or key reads as "". Writing keeps
// the file's other lines as they are.
#include <QString>

namespace cs {

QString ReadIniValue(const QString& path, const QString& section, const QString& key);
// Writes the value; false when the file cannot be written.
bool WriteIniValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace cs
