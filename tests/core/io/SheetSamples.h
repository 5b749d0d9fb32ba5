#pragma once
// Small spreadsheet files built byte by byte, for the reader tests and as the
// seeds of the reader fuzz targets: a hand-written .xlsx package (shared and
// inline strings, date styles, two sheets) and a minimal BIFF8 .xls compound
// file. Nothing here comes from a spreadsheet program.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace cs::test {

// A zip package: each part's name and bytes.
using ZipParts = std::vector<std::pair<QByteArray, QByteArray>>;

// Writes `bytes` as the file `path` and returns the path ("" when it cannot be written).
QString WriteFile(const QString& path, const QByteArray& bytes);

// Writes the parts as a zip file (deflated); false when it cannot be written.
bool WriteZip(const QString& path, const ZipParts& parts);

// An XML part: the declaration, then `body`.
QByteArray Xml(const char* body);

// A workbook of two sheets, listed so that the first one lives in
// sheet2.xml and holds `firstSheet`; shared strings 编号, 仓库 A (rich text
// with a phonetic guide) and an escaped text; styles with built-in, CJK and
// custom date formats, a time and a percentage.
ZipParts XlsxPackage(const QByteArray& firstSheet, bool epoch1904 = false);

// A worksheet part holding `rows` (<row> elements) as its sheet data.
QByteArray Worksheet(const char* rows);

// The BIFF8 workbook stream of one sheet: row 1 名称 | 数量; row 2 螺丝 |
// 12.5 | 7 (an RK integer); row 3 a date (2024-01-05) in column B.
QByteArray XlsWorkbookStream();

// A version 3 compound file with 512-byte sectors holding one stream.
QByteArray CompoundFile(const QString& streamName, QByteArray stream);

} // namespace cs::test
