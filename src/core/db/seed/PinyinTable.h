#pragma once
// The reading of every Chinese character the character table knows, shipped
// with the program (PinyinTable.cpp, written by scripts/make-pinyin-table) so
// that a company made on any machine gets the same rows.
#include <span>

namespace cs {

struct PinyinGroup {
    const char* reading;        // upper case, no tone marks
    const char16_t* characters; // every character read that way
};

std::span<const PinyinGroup> PinyinTable();

} // namespace cs
