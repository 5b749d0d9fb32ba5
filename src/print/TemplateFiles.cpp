/*
 * Resolves a template name to its edited copy in the data directory or to its shipped file, and
 * reads, saves or removes those files. Every entry point first runs checkName on the name. Reads
 * and saves both raise errors that name the file involved.
 */
#include "print/TemplateFiles.h"

#include "print/PrintLogging.h"

#include "core/db/ConnectionConfig.h"
#include "core/base/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cs {
namespace {

// Names come from the program ("销售单.rmf"); anything that could leave the
// template folders is refused.
void checkName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
        RaiseError(QStringLiteral("无法读取打印模板 %1：模板名称不正确").arg(name));
}

QString readFile(const QString& name, const QString& path)
{
    checkName(name);
    QFile file(path);
    // The miss is logged (visible only when lcPrint warnings are enabled) before the user-facing
    // error is raised.
    if (!file.exists()) {
        qCWarning(lcPrint).noquote() << "template" << name << "not found at" << path;
        RaiseError(QStringLiteral("无法读取打印模板 %1：找不到文件 %2").arg(name, QDir::toNativeSeparators(path)));
    }
    if (!file.open(QIODevice::ReadOnly))
        RaiseError(QStringLiteral("无法读取打印模板 %1：%2（%3）").arg(name, file.errorString(), QDir::toNativeSeparators(path)));
    // The file is decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString ShippedTemplateDir() { return QStringLiteral(CANGSHU_TEMPLATE_DIR); }

QString ShippedTemplatePath(const QString& name) { return ShippedTemplateDir() + QLatin1Char('/') + name; }

QString EditedTemplatePath(const QString& name) { return DataDir() + QStringLiteral("templates/") + name; }

bool HasEditedTemplate(const QString& name) { return QFileInfo::exists(EditedTemplatePath(name)); }

// An edited copy, once it exists, always wins over the shipped file.
QString TemplatePath(const QString& name) { return HasEditedTemplate(name) ? EditedTemplatePath(name) : ShippedTemplatePath(name); }

QString ReadTemplateText(const QString& name) { return readFile(name, TemplatePath(name)); }

QString ReadShippedTemplateText(const QString& name) { return readFile(name, ShippedTemplatePath(name)); }

ReportTemplate LoadTemplate(const QString& name) { return ParseTemplate(ReadTemplateText(name), name); }

void SaveEditedTemplate(const QString& name, const QString& text)
{
    checkName(name);
    // A text that does not parse raises here, before any file is touched; the parsed result itself
    // is discarded.
    ParseTemplate(text, name);
    const QString path = EditedTemplatePath(name);
    // Creates the data directory's templates folder on the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous copy in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        RaiseError(QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path));
}

void DropEditedTemplate(const QString& name)
{
    checkName(name);
    const QString path = EditedTemplatePath(name);
    // A missing copy is not an error, so dropping twice is allowed.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        RaiseError(QStringLiteral("无法删除文件 ") + QDir::toNativeSeparators(path));
}

} // namespace cs
