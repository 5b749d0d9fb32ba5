// Company options, one row per fixed option id.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

// Creates sys_xtcs and seeds one row per fixed option. ID is the primary key, so each id can
// appear only once, and the ids leave gaps: 3 and 18 are never written.
void m0004_parameters(Tdm& dm)
{
    // value1 is not null default 0, and the insert below writes a literal 0 for every row. So each
    // option starts at 0, while defvalue carries the entry's text, such as '0.0' for ids 25 and
    // 26.
    RunDdl(dm, {
        QStringLiteral("create table sys_xtcs ("
                       " ID integer not null primary key,"
                       " NAME1 varchar(10),"
                       " SM1 varchar(40),"
                       " value1 smallint not null default 0,"
                       " defvalue varchar(20),"
                       " zt smallint)"), // 1 on/off option, 0 text option
    });
    // zt stays empty for the costing method: the parameter screen edits it
    // with its own choice, not in either grid.
    const struct { int id; const char* name; const char* note; const char* text; int zt; } rows[] = {
        {1, "备用开关一", "备用选项（保留）", "", 1},
        {2, "订单即时查询", "订单查询条件改变后立即重新查询", "", 1},
        {4, "备用开关二", "备用选项（保留）", "", 1},
        {5, "允许负库存", "允许库存数量为负数", "", 1},
        {6, "允许零单价", "允许单据明细的单价为零", "", 1},
        {7, "订单保存提示", "订单保存或审核成功后提示“保存成功”", "", 1},
        {8, "成本核算", "库存成本核算方法", "设定成本", -1},
        {9, "默认仓库", "物品默认仓库的编号", "", 0},
        {10, "销售折扣栏", "销售单显示折扣栏", "", 1},
        {11, "备用开关三", "备用选项（保留）", "", 1},
        {12, "订单数量控制", "出入库数量不能超过订单数量", "", 1},
        {13, "备用开关四", "备用选项（保留）", "", 1},
        {14, "物料需求明细", "采购订单显示“物料需求明细”按钮", "", 1},
        {15, "备用开关五", "备用选项（保留）", "", 1},
        {16, "出库自动选仓", "其他出库单按库存自动选择仓库", "", 1},
        {17, "退货取订单", "销售退货单录入物品时取销售订单明细", "", 1},
        {19, "出库取订单数", "其他出库单录入物品时取订单未发数量", "", 1},
        {20, "备用开关六", "备用选项（保留）", "", 1},
        {21, "价格标记", "保存客户价格时标记物品的价格", "", 1},
        {22, "关闭单位联动", "关闭单位、地区与物品之间的联动", "", 1},
        {23, "销售取物品价", "销售单基价取物品资料的价格", "", 1},
        {24, "采购取物品价", "采购入库单基价取物品资料的价格", "", 1},
        {25, "单价格式", "单据单价的小数位格式，如0.00", "0.0", 0},
        {26, "金额格式", "单据金额的小数位格式，如0.00", "0.0", 0},
        {27, "隐藏税率标签", "销售单隐藏税率标签（1隐藏，0显示）", "0", 0},
        {28, "销售单空行数", "销售单补足到的空白行数（0不补）", "0", 0},
    };
    // Binds a typed null int when an entry's zt is negative, so only id 8, the costing method with
    // -1, stores zt as NULL. Every other row stores its 1 or 0. Names, notes and texts are UTF-8
    // literals and are converted with fromUtf8.
    for (const auto& r : rows)
        Exec(dm, QStringLiteral("insert into sys_xtcs (ID, NAME1, SM1, value1, defvalue, zt) values (?, ?, ?, 0, ?, ?)"),
             {r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.note), QString::fromUtf8(r.text),
              r.zt < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(r.zt)});
}

} // namespace cs::migrations
