#pragma once
// A read-only column of a list or report grid, in one line.
#include "ui/widgets/DataSetModel.h"

namespace cs {

// `format` masks numbers; tag 1 sums the column in the footer.
inline GridColumn ListColumn(const char* field, const char* title, int width, const QString& format = {}, int tag = 0)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.format = format;
    c.tag = tag;
    return c;
}

} // namespace cs
