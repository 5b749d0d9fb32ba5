#pragma once
// The commands of the price screens. Each owns one transaction: an error
// rolls all of its writes back. Records of the supplier side need the right
// "供应商物价管理.修改" (else "无此权限" and the command is abandoned).
#include <QDate>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

enum class PriceSide {
    Customer, // khlb "K": the rate is a mark-up in percent
    Supplier, // khlb "G": the rate is a discount factor
};

// The fields of the record editor "客户物品价格".
struct PriceRecordEdit {
    int id = 0; // 0: a new record
    int partyId = 0;
    int itemId = 0;                      // 0: the item is found or created from the texts below
    QString itemNumber;                  // shown only
    QString itemName, model, size, unit; // size: the item's 规格
    double basePrice = 0;                // zqdj
    double rate = 0;                     // zkl
    double taxRate = 0;                  // wpsl
    QDate date;
    QString partNumber; // xflh
    QString remark;     // bz
    QString notes;      // cpzy
};

// The editor's fields of a stored record, with its item's texts.
PriceRecordEdit ReadPriceRecord(Tdm& dm, int id);
// The party's name as the editor's header shows it.
QString PriceRecordPartyName(Tdm& dm, int partyId);

// "保存" of the editor; returns the record's id. A record without a picked
// item takes the item of the party's region with the typed name and model,
// or a new one under the category named after the party. The customer side
// also writes the typed item texts into the item's row; its price is the
// marked-up base price rounded by the price mask (option 25). The supplier
// side's price is the base price times the discount factor (0 counts as 1).
// Both store the price excluding tax from the price and the tax rate, and
// "手动" as the source.
int SavePriceRecord(Tdm& dm, PriceSide side, const PriceRecordEdit& edit);

// "删除" and "批量删除": every record or none.
void DeletePriceRecords(Tdm& dm, PriceSide side, const QVector<int>& ids);

// "全部更改价格" / "选择更改价格": the float rate on every record of `ids`,
// all of them or none.
void ApplyFloatRateToRecords(Tdm& dm, const QVector<int>& ids, double rate);

} // namespace cs
