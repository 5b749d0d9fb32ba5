#pragma once
// Painting a laid-out report on a paged device: a printer, a print preview's
// printer or a PDF writer.
#include "print/TemplateLayout.h"

class QPagedPaintDevice;

namespace cs {

// Sets the report's page on the device and paints every page. Returns the
// number of pages painted (0 when the device cannot be painted on).
int PaintReport(const RenderedReport& report, QPagedPaintDevice* device);

// Writes the report as a PDF file; raises "错误:无法写入文件 ..." when it cannot.
void WriteReportPdf(const QString& path, const RenderedReport& report);

} // namespace cs
