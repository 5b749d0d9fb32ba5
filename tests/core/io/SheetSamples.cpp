/*
 * Builds sample spreadsheet files for tests. WriteFile and WriteZip put raw bytes, or a list of
 * named parts, into a file. XlsxPackage and Worksheet compose the XML parts of an .xlsx whose
 * sheet order, relationship paths, shared strings and styles all take more than a naive read. The
 * .xls path has two steps: XlsWorkbookStream builds a BIFF8 workbook stream, then CompoundFile
 * wraps it as the only stream of a compound file. The Biff helper's little-endian encoding is used
 * by both steps.
 */
#include "core/io/SheetSamples.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <zip.h>

namespace cs::test {

// Returns the path when the whole byte array was written. It returns an empty string when the file
// cannot be opened or the write is short, so callers can test the result with isEmpty.
QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() ? path : QString();
}

bool WriteZip(const QString& path, const ZipParts& parts)
{
    // APPEND_STATUS_CREATE starts a new archive at path. A null handle means nothing could be
    // written.
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    // ok carries the first failure forward: after an entry fails to open or write, later entries
    // are no longer opened or written. Each entry is still closed and the archive is always
    // closed, and the result is false if any step failed.
    for (const auto& [name, bytes] : parts) {
        // Zero-initialising gives every entry zero date and attribute fields.
        zip_fileinfo info{};
        ok = ok
            && zipOpenNewFileInZip(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
                == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// ---- a hand-written .xlsx package ----

QByteArray Xml(const char* body) { return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + body; }

// Two sheets, listed so that the first one lives in sheet2.xml; styles with a
// built-in date, CJK and custom date formats, a time and a percentage.
ZipParts XlsxPackage(const QByteArray& firstSheet, bool epoch1904)
{
    // The workbook lists 数据 first, with sheetId 2 and rId7, and 其他 second, with sheetId 1 and
    // rId1. Neither sheetId order nor the file names give the sheet order. epoch1904 adds the
    // workbookPr flag that moves date serials to the 1904 base.
    const QByteArray workbook = QByteArray(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                                           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)")
        + (epoch1904 ? R"(<workbookPr date1904="1"/>)" : "")
        + R"(<sheets><sheet name="数据" sheetId="2" r:id="rId7"/><sheet name="其他" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // rId7 targets an absolute part name while rId1 is relative to xl/, so both path forms must
    // resolve; firstSheet lands in sheet2.xml, the first listed sheet. The second shared string is
    // split over rich-text runs and carries a phonetic rPh block; the third uses _xHHHH_ escapes.
    // cellXfs maps the cell style index to numFmtId in order 0, 14, 164, 165, 20, 10, 31, 166, so
    // s="2" means custom format 164. cellStyleXfs also holds format 14, but cell s indexes count
    // only in cellXfs.
    return {
        {"[Content_Types].xml", Xml(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)")},
        {"_rels/.rels",
         Xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
             R"(</Relationships>)")},
        {"xl/workbook.xml", Xml(workbook.constData())},
        {"xl/_rels/workbook.xml.rels",
         Xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
             R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
             R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
             R"(</Relationships>)")},
        {"xl/sharedStrings.xml",
         Xml(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">)"
             R"(<si><t>编号</t></si>)"
             R"(<si><r><t>仓</t></r><r><rPr><b/></rPr><t xml:space="preserve">库 A</t></r><rPh sb="0" eb="1"><t>ソウコ</t></rPh></si>)"
             R"(<si><t>一_x000D_二_x005F_x0041_</t></si>)"
             R"(</sst>)")},
        {"xl/styles.xml",
         Xml(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
             R"(<numFmt numFmtId="165" formatCode="yyyy\-mm\-dd\ hh:mm"/><numFmt numFmtId="166" formatCode="[Red]#,##0.00&quot; 天&quot;"/></numFmts>)"
             R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
             R"(<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
             R"(<xf numFmtId="20"/><xf numFmtId="10"/><xf numFmtId="31"/><xf numFmtId="166"/></cellXfs>)"
             R"(</styleSheet>)")},
        {"xl/worksheets/sheet1.xml",
         Xml(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>第二张</t></is></c></row></sheetData></worksheet>)")},
        {"xl/worksheets/sheet2.xml", Xml(firstSheet.constData())},
    };
}

// Wraps the given row XML in a worksheet root and sheetData, so callers pass only row elements,
// for use as XlsxPackage's firstSheet.
QByteArray Worksheet(const char* rows)
{
    return QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") + rows
        + "</sheetData></worksheet>";
}

namespace {

// ---- a minimal .xls: one BIFF8 workbook stream in a compound file ----

class Biff {
public:
    // One record is a 16-bit type, a 16-bit body length, then the body, all little-endian.
    void record(quint16 type, const QByteArray& body)
    {
        u16(type);
        u16(quint16(body.size()));
        bytes_ += body;
    }
    // XlsWorkbookStream reads this running byte count to compute offsets before later records are
    // added.
    qsizetype size() const { return bytes_.size(); }
    QByteArray& bytes() { return bytes_; }
    void u16(quint16 v) { bytes_.append(le(v)); }

    // Returns sizeof(T) bytes in little-endian order; for example le<quint16>(0x0600) gives the
    // bytes 00 06.
    template <typename T> static QByteArray le(T v)
    {
        QByteArray b(sizeof(T), '\0');
        qToLittleEndian(v, b.data());
        return b;
    }

private:
    QByteArray bytes_;
};

// Four 16-bit and two 32-bit fields, 16 bytes in all. Only the second field varies: 0x0005 for the
// globals below and 0x0010 for the sheet.
QByteArray bof(quint16 kind)
{
    return Biff::le<quint16>(0x0600) + Biff::le<quint16>(kind) + Biff::le<quint16>(0x0DBB) + Biff::le<quint16>(0x07CC)
        + Biff::le<quint32>(0) + Biff::le<quint32>(0x0006);
}

// The body is 20 bytes: three 16-bit fields followed by 14 zero bytes.
QByteArray xfRecord(quint16 format)
{
    // font 0, the format, a cell (not style) record, then alignment and borders left empty.
    return Biff::le<quint16>(0) + Biff::le<quint16>(format) + Biff::le<quint16>(0x0001) + QByteArray(14, '\0');
}

// Packs the three 16-bit fields each cell record starts with. Rows and columns are zero-based, so
// (1, 2) is the third column of the second row.
QByteArray cellHead(quint16 row, quint16 col, quint16 xf) { return Biff::le(row) + Biff::le(col) + Biff::le(xf); }

} // namespace

// Row 1: 名称 | 数量; row 2: 螺丝 | 12.5 | 7 (an RK integer); row 3: a date (XF 1, format 14) in column B.
QByteArray XlsWorkbookStream()
{
    // Cell records refer to these strings by index: 0 名称, 1 数量, 2 螺丝.
    const QStringList strings = {QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("螺丝")};
    // The table opens with two 32-bit counts, equal here because each string is used once. Each
    // entry is a 16-bit character count and a flag byte 1 before the UTF-16 units, so 名称 takes 2 +
    // 1 + 4 = 7 bytes.
    QByteArray sst = Biff::le<quint32>(quint32(strings.size())) + Biff::le<quint32>(quint32(strings.size()));
    for (const QString& s : strings) {
        sst += Biff::le<quint16>(quint16(s.size())) + QByteArray(1, '\x01'); // UTF-16 characters
        for (const QChar c : s)
            sst += Biff::le<quint16>(c.unicode());
    }
    // Six 8-bit characters follow a length byte of 6 and a zero flag byte.
    const QByteArray name = QByteArray("\x06\x00", 2) + "Sheet1";

    // Globals come first and the sheet substream is appended after them. The globals' sheet entry
    // must hold the byte offset where that substream starts.
    Biff globals;
    globals.record(0x0809, bof(0x0005));
    globals.record(0x0042, Biff::le<quint16>(1200)); // code page: UTF-16
    globals.record(0x0022, Biff::le<quint16>(0));    // 1900 dates
    // XF indices 0 to 15 all get format 0, so the date XF below becomes index 16 and cells using
    // XF 15 keep the general format.
    for (int i = 0; i < 16; ++i)                     // the style XFs every workbook starts with
        globals.record(0x00E0, xfRecord(0));
    globals.record(0x00E0, xfRecord(14)); // XF 16: a date
    // Points at the first 4 bytes of the next record's body, just past that record's 4-byte type
    // and length header. The field is written as 0 and patched once the globals length is known.
    const qsizetype sheetPosAt = globals.size() + 4;
    globals.record(0x0085, Biff::le<quint32>(0) + QByteArray(2, '\0') + name);
    globals.record(0x00FC, sst);
    // Excel never writes a workbook stream shorter than 4096 bytes (shorter
    // streams would live in the mini stream); a comment-like record fills it.
    globals.record(0x005C, QByteArray(4096 - globals.size() - 8, ' '));
    // The filler body above is 4096 - size - 8: 4 bytes for the filler's own header and 4 for this
    // empty closing record. That leaves the globals at exactly 4096 bytes, which needs the earlier
    // records to stay under 4088 bytes.
    globals.record(0x000A, {});

    Biff sheet;
    sheet.record(0x0809, bof(0x0010));
    // The range fields cover rows 0 up to 3 and columns 0 up to 3, matching the three rows and
    // three columns of cells below.
    sheet.record(0x0200, Biff::le<quint32>(0) + Biff::le<quint32>(3) + Biff::le<quint16>(0) + Biff::le<quint16>(3) + Biff::le<quint16>(0));
    // Three string cells point at table entries 0, 1 and 2 and use XF 15, one of the
    // general-format records.
    sheet.record(0x00FD, cellHead(0, 0, 15) + Biff::le<quint32>(0));
    sheet.record(0x00FD, cellHead(0, 1, 15) + Biff::le<quint32>(1));
    sheet.record(0x00FD, cellHead(1, 0, 15) + Biff::le<quint32>(2));
    sheet.record(0x0203, cellHead(1, 1, 15) + Biff::le<double>(12.5));
    // The integer 7 is stored shifted left two bits with flag 2 in the low bits: (7 << 2) | 2 =
    // 30.
    sheet.record(0x027E, cellHead(1, 2, 15) + Biff::le<quint32>((7u << 2) | 2u));
    // XF 16 is the only date XF, so only this cell is meant to read as a date.
    sheet.record(0x0203, cellHead(2, 1, 16) + Biff::le<double>(45296)); // 2024-01-05
    sheet.record(0x000A, {});

    QByteArray stream = globals.bytes();
    // stream.size() is the globals length, 4096, which is exactly where the sheet bytes start in
    // the returned stream.
    qToLittleEndian<quint32>(quint32(stream.size()), stream.data() + sheetPosAt);
    return stream + sheet.bytes();
}

// A version 3 compound file with 512-byte sectors: sector 0 the FAT, then the
// stream's sectors, then one directory sector (root entry + the stream).
QByteArray CompoundFile(const QString& streamName, QByteArray stream)
{
    // end closes a chain, free marks an unused slot, and fatSector marks a sector that holds the
    // FAT itself.
    const quint32 end = 0xFFFFFFFE, free = 0xFFFFFFFF, fatSector = 0xFFFFFFFD;
    const quint32 streamSize = quint32(stream.size());
    // Pads to whole 512-byte sectors: 1000 bytes gain 24 to reach 1024, while 1024 gains (512 - 0)
    // % 512 = 0, so no empty sector is added. streamSize keeps the unpadded length for the
    // directory.
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);
    // Sector 0 is the FAT and the stream takes sectors 1 to streamSectors, so the directory comes
    // next.
    const quint32 dirSector = 1 + streamSectors;

    // The header adds up to 512 bytes: 24 + 10 + 18 + 16 + 12 + 108 × 4. It declares one FAT
    // sector, and the last zero written before the loop names sector 0 as that FAT; the loop marks
    // the other 108 of the 109 slots free.
    QByteArray header;
    header += QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, '\0');
    header += Biff::le<quint16>(0x003E) + Biff::le<quint16>(3) + Biff::le<quint16>(0xFFFE) + Biff::le<quint16>(9) + Biff::le<quint16>(6);
    header += QByteArray(6, '\0') + Biff::le<quint32>(0) + Biff::le<quint32>(1) + Biff::le<quint32>(dirSector);
    header += Biff::le<quint32>(0) + Biff::le<quint32>(4096) + Biff::le<quint32>(end) + Biff::le<quint32>(0);
    header += Biff::le<quint32>(end) + Biff::le<quint32>(0) + Biff::le<quint32>(0);
    for (int i = 1; i < 109; ++i)
        header += Biff::le<quint32>(free);

    // Sector 0 marks itself as FAT, each stream sector points to the next and the last to end, and
    // the directory sector ends its own one-sector chain; with 9 stream sectors that is 0:FAT, 1→2
    // … 9:end, 10:end. One FAT sector holds 128 entries, so the stream may span at most 126
    // sectors.
    QByteArray fat = Biff::le<quint32>(fatSector);
    for (quint32 s = 1; s <= streamSectors; ++s)
        fat += Biff::le<quint32>(s == streamSectors ? end : s + 1);
    fat += Biff::le<quint32>(end);
    while (fat.size() < 512)
        fat += Biff::le<quint32>(free);

    // Each entry is 128 bytes: a 64-byte UTF-16 name, then its byte length including the
    // terminator (22 for "Root Entry"), a type byte and a flag byte. Left, right and child links,
    // 36 zero bytes, the start sector and the size follow.
    const auto entry = [&](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            e += Biff::le<quint16>(c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        e += Biff::le<quint16>(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2)) + QByteArray(1, char(type)) + QByteArray(1, '\x01');
        e += Biff::le<quint32>(free) + Biff::le<quint32>(free) + Biff::le<quint32>(child);
        e += QByteArray(16 + 4 + 16, '\0') + Biff::le<quint32>(start) + Biff::le<quint32>(size) + Biff::le<quint32>(0);
        return e;
    };
    // The root names entry 1, the stream, as its child, and has start end and size 0 because no
    // mini stream is used. The stream entry starts at sector 1 with the unpadded size.
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, end, 0) + entry(streamName, 2, free, 1, streamSize);
    // Four 128-byte entries fill the sector, so two empty ones follow.
    while (dir.size() < 512)
        dir += entry(QString(), 0, free, 0, 0);
    // The parts fall on sector boundaries: the 512-byte header, the FAT as sector 0, the stream
    // from sector 1, then the directory at dirSector.
    return header + fat + stream + dir;
}

} // namespace cs::test
