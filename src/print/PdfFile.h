#pragma once
// Writing a PDF file: the one place that opens the file, sets the page and
// reports a file that cannot be written.
#include <QPageLayout>
#include <QString>

#include <functional>

class QPdfWriter;

namespace cs {

// Paints into a new PDF at `path` through `paint`; raises "错误:无法写入文件 ..."
// when the file cannot be written.
void WritePdfFile(const QString& path, const QString& title, const QPageLayout& layout, const std::function<void(QPdfWriter&)>& paint);

} // namespace cs
