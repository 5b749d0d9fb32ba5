// Delimited text: comma or tab separated, UTF-8 (with or without BOM),
// UTF-16 with BOM, or GB18030.
#include "SheetTargets.h"

#include <QStringEncoder>

namespace {

// Five seeds from one text that has a quoted comma, doubled quotes, a newline inside quotes, a
// blank line, empty fields and both CRLF and LF line ends. They are UTF-8, UTF-8 with BOM,
// GB18030, UTF-16LE with BOM and tabs, and a bare two-line file.
QList<QByteArray> seeds()
{
    const QString text = QStringLiteral("物品编号,盘点数量,批号\r\nA01,\"1,5\",P1\n\"说\"\"明\"\"\n第二行\",3,\n\n002,螺母,,\n");
    QStringEncoder gb("GB18030");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    QString tabs = text;
    tabs.replace(QLatin1Char(','), QLatin1Char('\t'));
    return {text.toUtf8(), QByteArray("\xef\xbb\xbf") + text.toUtf8(), gb.encode(text), QByteArray("\xff\xfe") + utf16.encode(tabs),
            QByteArray("A01,4\nA02,5\n")};
}

} // namespace

int main(int argc, char** argv)
{
    return fuzz::Main(argc, argv,
                      {"csv",
                       seeds,
                       [](const QByteArray& input) { return fuzz::ReadSpreadsheet(fuzz::ScratchFile(QStringLiteral("input.csv"), input)); },
                       {"\"", "\"\"", ",", "\t", "\r\n", "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff", "<html>", "\xb2\xd6", "\x80"}});
}
