// Legacy .xls workbooks: a BIFF8 workbook stream in an OLE compound file.
#include "SheetTargets.h"

#include "core/io/SheetSamples.h"

int main(int argc, char** argv)
{
    return fuzz::Main(
        argc, argv,
        {"xls",
         [] {
             return QList<QByteArray>{cs::test::CompoundFile(QStringLiteral("Workbook"), cs::test::XlsWorkbookStream()),
                                      cs::test::CompoundFile(QStringLiteral("Book"), cs::test::XlsWorkbookStream())};
         },
         [](const QByteArray& input) { return fuzz::ReadSpreadsheet(fuzz::ScratchFile(QStringLiteral("input.xls"), input)); },
         // Record types (BOF, DIMENSIONS, LABELSST, NUMBER, RK, SST, BOUNDSHEET,
         // CONTINUE, FORMAT, XF) and sector chain values.
         {QByteArray("\x09\x08", 2), QByteArray("\x00\x02", 2), QByteArray("\xfd\x00", 2), QByteArray("\x03\x02", 2),
          QByteArray("\x7e\x02", 2), QByteArray("\xfc\x00", 2), QByteArray("\x85\x00", 2), QByteArray("\x3c\x00", 2),
          QByteArray("\x1e\x04", 2), QByteArray("\xe0\x00", 2), QByteArray("\xff\xff\xff\xff", 4), QByteArray("\xfe\xff\xff\xff", 4),
          QByteArray("\xfd\xff\xff\xff", 4), QByteArray("\x00\x00\x01\x00", 4), QByteArray("\xff\xff", 2)},
         1 << 20});
}
