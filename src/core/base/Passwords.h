#pragma once
// Operator passwords are kept as Argon2id hashes, never as text. Blanks
// around a password do not count, so " abc " and "abc" are the same password.
#include <QString>

namespace cs {

QString HashPassword(const QString& password);
// True when `password` matches the stored hash; false for anything that is not one.
bool VerifyPassword(const QString& storedHash, const QString& password);

} // namespace cs
