#pragma once
// Commands of the in/out type list: save the dialog "出入类型登记" and delete
// a type, each in one transaction.
#include <QString>

class Tdm;

namespace cs {

// What a type classifies: other receipts (入库) or other issues (出库).
enum class InOutKind { Receipt, Issue };
QString InOutKindCode(InOutKind kind);      // "R" / "C"
QString InOutKindText(const QString& code); // "入库" for "R", "出库" for "C"

struct InOutTypeCard {
    int id = 0;   // 0 for a new type
    QString name; // "出入说明："
    InOutKind kind = InOutKind::Receipt;
};

// Returns the type's id; an empty name raises "错误:出入类型不能为空!!!".
int SaveInOutType(Tdm& dm, const InOutTypeCard& card);
void DeleteInOutType(Tdm& dm, int id);

} // namespace cs
