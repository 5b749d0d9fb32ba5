#pragma once
// Fills RS_HZZD: every CJK Unified Ideograph U+4E00..U+9FFF that has a reading,
// with its pinyin (upper case, no tone marks) from the shipped PinyinTable, plus
// the ASCII letters (as upper case) and digits.
#include <QString>
#include <QVector>
#include <utility>

class Tdm;

namespace cs {

// The rows the table is seeded with: (character, pinyin), in code point order.
QVector<std::pair<QString, QString>> PinyinRows();
void SeedPinyinTable(Tdm& dm);

} // namespace cs
