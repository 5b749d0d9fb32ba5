// cangshu-cli doc save|post|unpost|delete [FILE]: a document given as JSON
// (docs/cli-doc.md) run through the same commands the document screens use.
// The document's "type" picks its kind (DocDraft.cpp); the kind's reader
// checks every field, then the draft runs in the company.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"
#include "cli/DocKinds.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace cli {
namespace {

const QString kUsageText
    = QStringLiteral("用法: cangshu-cli doc save|post|unpost|delete|approve|unapprove [JSON文件，缺省读标准输入] [--db URL]");

QByteArray readInput(const QStringList& args)
{
    if (args.size() < 2 || args[1] == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return {};
        return in.readAll();
    }
    if (QFileInfo(args[1]).isDir())
        cs::RaiseError(QStringLiteral("%1 是文件夹，应为 JSON 文件").arg(args[1]));
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        cs::RaiseError(QStringLiteral("不能读取文件 %1").arg(args[1]));
    return file.readAll();
}

} // namespace

int RunDoc(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    const QStringList actions{QStringLiteral("save"),   QStringLiteral("post"),    QStringLiteral("unpost"),
                              QStringLiteral("delete"), QStringLiteral("approve"), QStringLiteral("unapprove")};
    if (args.isEmpty() || args.size() > 2 || !actions.contains(args[0])) {
        Err(kUsageText);
        return kUsage;
    }
    try {
        // Read and checked before the company is opened.
        const DocDraftPtr draft = ReadDocDraft(readInput(args), args[0]);
        auto dm = cs::OpenCompany(config);
        Out(draft->run(*dm));
    } catch (const InputError& e) {
        Err(e.text);
        return kUsage;
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
