#pragma once
// Commands of the warehouse list: save the dialog "仓库资料登记" and delete a
// warehouse, each in one transaction.
#include <QString>

class Tdm;

namespace cs {

// The fields of the dialog; id 0 for a new warehouse.
struct WarehouseCard {
    int id = 0;
    QString number;       // "仓库编号："
    QString name;         // "仓库名称："
    QString remark;       // "备    注："
    bool counted = false; // "计算仓"
};

// Saves the card and returns the warehouse's ID. The warehouse kind is kept
// as stored. Rule failures raise cs::Error ("错误:" + message).
int SaveWarehouse(Tdm& dm, const WarehouseCard& card);
// Refused while a document or an order refers to the warehouse.
void DeleteWarehouse(Tdm& dm, int id);

} // namespace cs
