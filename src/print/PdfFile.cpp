/*
 * Opens the target file, lets a QPdfWriter with the given title and page layout paint into it, and
 * raises an error when opening or flushing fails.
 */
#include "print/PdfFile.h"

#include "core/base/Errors.h"

#include <QFile>
#include <QPdfWriter>

namespace cs {

void WritePdfFile(const QString& path, const QString& title, const QPageLayout& layout, const std::function<void(QPdfWriter&)>& paint)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseError(QStringLiteral("无法写入文件 ") + path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setPageLayout(layout);
        paint(writer);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        RaiseError(QStringLiteral("无法写入文件 ") + path);
}

} // namespace cs
