// The commands of the menu and the navigation window and how each shows its
// screen. Navigation entries that open the same screen in the same way as a
// menu entry run the menu's command; the others are "导航:" commands, which
// check the right of the menu command of the same report where there is one.
#include "ui/frame/Commands.h"

namespace cs {
namespace {

CommandDef tab(const char* id, const char* caption = "", const char* right = "")
{
    return {QString::fromUtf8(id), CommandShow::Tab, QString::fromUtf8(caption), QString::fromUtf8(right)};
}
// A navigation link whose tab caption is its own text.
CommandDef navTab(const char* text, const char* right = "")
{
    const QString t = QString::fromUtf8(text);
    return {QStringLiteral("导航:") + t, CommandShow::Tab, t, QString::fromUtf8(right)};
}
CommandDef modal(const char* id) { return {QString::fromUtf8(id), CommandShow::Modal, {}, {}}; }
CommandDef window(const char* id) { return {QString::fromUtf8(id), CommandShow::Window, {}, {}}; }
CommandDef action(const char* id) { return {QString::fromUtf8(id), CommandShow::Action, {}, {}}; }

} // namespace

const QVector<CommandDef>& CommandDefinitions()
{
    static const QVector<CommandDef> defs = {
        // 基本资料
        tab("物品资料", "物品资料"),
        tab("供应商资料", "单位资料"),
        tab("客户资料", "单位资料"),
        modal("仓库资料"),
        modal("银行资料"),
        modal("部门资料"),
        modal("出入类型"),
        modal("币别资料"),
        tab("客户物价管理"),
        tab("供应商物价管理"),
        tab("物料清单", "物料清单"),
        modal("成本管理"),
        modal("调用模板"),
        tab("业务草稿", "业务草稿"),
        tab("经营历程", "经营历程"),
        tab("订单查询", "订单查询"),
        tab("发票查询", "发票管理"),
        modal("库存上下限设置"),
        modal("物品选择"),
        action("数据修复"),
        // 日常录入
        tab("采购订单", "采购订单"),
        tab("采购入库单", "采购进货单"),
        tab("采购退货单", "采购进货退货单"),
        tab("采购开票", "采购发票"),
        modal("采购计划"),
        tab("销售订单", "销售订单"),
        tab("销售单录入", "销售开单"),
        tab("销售退货单", "销售退货单"),
        tab("销售开票", "发票管理"),
        modal("销售成本录入"),
        tab("入库单", "其他入库单"),
        tab("出库单", "其他出库单"),
        modal("盘点单"),
        tab("报溢单", "报溢单"),
        tab("报损单", "报损单"),
        tab("生产入库", "生产完工入库管理"),
        tab("销售收款单", "收款单"),
        tab("采购付款单", "付款单"),
        modal("提现或转账"),
        modal("生产组装单"),
        // 日常报表
        tab("订单商品查找", "销售订单查找"),
        tab("进项发票汇总表", "进项发票汇总表"),
        tab("采购入库汇总表", "采购进货物品汇总表"),
        modal("采购入库明细表"),
        window("采购对账单"),
        tab("销售发货汇总表", "销售发货汇总表"),
        window("销售开票汇总表"),
        window("销售汇总表"),
        modal("销售明细表"),
        modal("应收账款总账(销售单)"),
        modal("应收账款总账(发票)"),
        window("销售对账单"),
        tab("库存状况表", "库存状况表"),
        modal("虚拟库存状况表"),
        modal("收发存报表"),
        tab("缺料表", "缺料表"),
        modal("银行现金账款"),
        // 系统维护
        modal("参数设置"),
        modal("业务员资料"),
        modal("用户密码"),
        modal("年结处理"),
        modal("表单字段定义"),
        action("数据备份"),
        action("数据恢复"),
        tab("数据检查", "数据检查"),
        // 初始化
        modal("初始银行"),
        modal("初始库存数量"),
        modal("初始应收"),
        modal("初始应付"),
        // the navigation window's own entries
        tab("导航:待审单据", "业务草稿"),
        navTab("客户价格查找"),
        navTab("客户销售订单汇总表"),
        navTab("销售订单物品汇总表"),
        navTab("未发货销售物品汇总表"),
        navTab("发出销售物品汇总表", "销售汇总表"),
        navTab("客户销售物品汇总表"),
        navTab("应收账款汇总表"),
        modal("导航:客户销售月汇总表"),
        tab("导航:按销售员明细表", "销售明细表"),
        navTab("采购订单查找"),
        navTab("采购订单未到供应商汇总"),
        navTab("采购订单未到货汇总表"),
        navTab("超期采购订单"),
        navTab("采购进货单客户汇总表"),
        navTab("应付账款汇总表"),
        tab("导航:生产完工入库", "生产完工入库管理"),
        navTab("库存缺料表"),
        navTab("出入库物品汇总表"),
        navTab("全能进销存报表", "收发存报表"),
        navTab("虚拟库存状况表", "虚拟库存状况表"),
        navTab("报损、报溢单汇总表"),
        modal("导航:其他入库汇总表"),
        navTab("银行现金记账表", "银行现金账款"),
        modal("导航:基本资料"),
        action("导航:重置字段"),
    };
    return defs;
}

} // namespace cs
