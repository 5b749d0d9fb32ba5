#pragma once
// The stock document types (djlx of dbjl): what a header's save writes into
// djmc, the direction of the type's lines, the number counter the screens draw
// from and whether a party is required. The table sys_djlx holds the same
// rows for SQL lists and reports.
#include <QString>
#include <QVector>

namespace cs {

struct DocumentType {
    int code = 0;
    QString savedName; // written into djmc by the header's save; empty: djmc is kept
    int direction = 0; // sub_fg of the lines: 1 in, -1 out, 0 where each line carries its own
    QString numberKey; // key of the number counter; empty where no screen numbers it
    bool partyRequired = false;
};

// The type's row, or a row with only `code` set for a type not in the table.
DocumentType DocumentTypeOf(int code);

// The types of the table, in code order.
const QVector<DocumentType>& DocumentTypes();

} // namespace cs
