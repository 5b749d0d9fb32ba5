/*
 * Keeps the right catalogue as static tables built on first use: the known codes with their
 * module, description and document type, and the view/modify pairs. IsKnownRight answers from a
 * hash set built once from the catalogue, while RightDescription and PairOf scan their lists in
 * order. Code strings are ASCII literals read as Latin-1, and descriptions are UTF-8 literals
 * decoded on each call. The pointers PairOf returns point into the static pair list and stay valid
 * for the program's run.
 */
#include "core/entities/RightCatalogue.h"

#include "core/frame/DocType.h"

#include <QSet>

namespace cs {

const QVector<RightCode>& KnownRights()
{
    // Several rights share one document type: both the 收款单 and 销售收款单 codes carry Receipt. The
    // generic 订单 and 发票 rights, the invoices, the stock-take and every report carry 0.
    static const QVector<RightCode> rights = {
        // master data
        {"spzlck", "基本资料", "物品资料查看", 0},
        {"spzlxg", "基本资料", "物品资料修改", 0},
        {"dwzlck", "基本资料", "单位资料查看", 0},
        {"dwzlxg", "基本资料", "单位资料修改", 0},
        {"ckzlck", "基本资料", "仓库资料查看", 0},
        {"ckzlxg", "基本资料", "仓库资料修改", 0},
        {"yhzlck", "基本资料", "银行资料查看", 0},
        {"yhzlxg", "基本资料", "银行资料修改", 0},
        {"bmzlcx", "基本资料", "部门资料查看", 0},
        {"bmzlxg", "基本资料", "部门资料修改", 0},
        {"khwjglck", "基本资料", "客户物价查看", 0},
        {"khwjglxg", "基本资料", "客户物价修改", 0},
        {"gysjgcx", "基本资料", "供应商物价查看", 0},
        {"gysjgxg", "基本资料", "供应商物价修改", 0},
        {"kcsxck", "基本资料", "库存上下限查看", 0},
        {"kcsxxg", "基本资料", "库存上下限修改", 0},
        {"jylcck", "基本资料", "经营历程查看", 0},
        {"jylcxg", "基本资料", "经营历程修改", 0},
        {"dscg", "基本资料", "待审单据", 0},
        {"qsmk", "生产管理", "生产完工入库", 0},
        {"sclldcx", "生产管理", "生产领料单查看", code(DocType::ProductionIssue)},
        {"sclld", "生产管理", "生产领料单修改", code(DocType::ProductionIssue)},
        // purchasing
        {"cgddck", "采购管理", "采购订单查看", code(DocType::PurchaseOrder)},
        {"cgddxg", "采购管理", "采购订单修改", code(DocType::PurchaseOrder)},
        {"cgrkck", "采购管理", "采购入库单查看", code(DocType::PurchaseReceipt)},
        {"cgrkxg", "采购管理", "采购入库单修改", code(DocType::PurchaseReceipt)},
        {"cgthck", "采购管理", "采购退货单查看", code(DocType::PurchaseReturn)},
        {"cgthxg", "采购管理", "采购退货单修改", code(DocType::PurchaseReturn)},
        {"cgfpck", "采购管理", "采购发票查看", 0},
        {"cgfpxg", "采购管理", "采购发票修改", 0},
        {"fkdcx", "采购管理", "付款单查看", code(DocType::Payment)},
        {"fkdxg", "采购管理", "付款单修改", code(DocType::Payment)},
        {"cgrkhzb", "采购报表", "采购入库汇总表", 0},
        {"cgrkmxb", "采购报表", "采购入库明细表", 0},
        {"jhfphzb", "采购报表", "进项发票汇总表", 0},
        {"cgwldzd", "采购报表", "采购对账单", 0},
        {"cgyfzk", "采购报表", "应付账款汇总表", 0},
        {"cgddwdhgyshz", "采购报表", "采购订单未到供应商汇总", 0},
        {"cgddwdhhzb", "采购报表", "采购订单未到货汇总表", 0},
        {"cgcqcghzb", "采购报表", "超期采购订单", 0},
        {"cgjhdkhhzb", "采购报表", "采购进货单客户汇总表", 0},
        // sales
        {"ddck", "销售管理", "订单查看", 0},
        {"ddxg", "销售管理", "订单修改", 0},
        {"xsddck", "销售管理", "销售订单查看", code(DocType::SalesOrder)},
        {"xsddxg", "销售管理", "销售订单修改", code(DocType::SalesOrder)},
        {"xsdck", "销售管理", "销售单查看", code(DocType::SalesDelivery)},
        {"xsdxg", "销售管理", "销售单修改", code(DocType::SalesDelivery)},
        {"xsthdck", "销售管理", "销售退货单查看", code(DocType::SalesReturn)},
        {"xsthdxg", "销售管理", "销售退货单修改", code(DocType::SalesReturn)},
        {"xsfpck", "销售管理", "销售发票查看", 0},
        {"xsfpxg", "销售管理", "销售发票修改", 0},
        {"fpck", "销售管理", "发票查看", 0},
        {"fpxg", "销售管理", "发票修改", 0},
        {"skdcx", "销售管理", "收款单查看", code(DocType::Receipt)},
        {"skdxg", "销售管理", "收款单修改", code(DocType::Receipt)},
        {"xsskdcx", "销售管理", "销售收款单查看", code(DocType::Receipt)},
        {"xsskdxg", "销售管理", "销售收款单修改", code(DocType::Receipt)},
        {"ddspcx", "销售管理", "订单审批查看", 0},
        {"ddpb", "销售管理", "订单配比", 0},
        {"xsddcx", "销售报表", "销售订单查找", 0},
        {"xshzb", "销售报表", "销售汇总表", 0},
        {"xsmxb", "销售报表", "销售明细表", 0},
        {"xskphzb", "销售报表", "销售开票汇总表", 0},
        {"yszkhzb", "销售报表", "应收账款汇总表", 0},
        {"wldzd", "销售报表", "销售对账单", 0},
        {"xsddkhhzb", "销售报表", "客户销售订单汇总表", 0},
        {"xsddwphzb", "销售报表", "销售订单物品汇总表", 0},
        {"xsddwfhwphzb", "销售报表", "未发货销售物品汇总表", 0},
        {"xskhwphzb", "销售报表", "客户销售物品汇总表", 0},
        {"xsyhzb", "销售报表", "客户销售月汇总表", 0},
        // stock
        {"qtrkdcx", "仓库管理", "其他入库单查看", code(DocType::OtherReceipt)},
        {"qtrkdxg", "仓库管理", "其他入库单修改", code(DocType::OtherReceipt)},
        {"qtckdcx", "仓库管理", "其他出库单查看", code(DocType::OtherIssue)},
        {"qtckdxg", "仓库管理", "其他出库单修改", code(DocType::OtherIssue)},
        {"psck", "仓库管理", "报损单查看", code(DocType::Loss)},
        {"psxg", "仓库管理", "报损单修改", code(DocType::Loss)},
        {"pyck", "仓库管理", "报溢单查看", code(DocType::Overflow)},
        {"pyxg", "仓库管理", "报溢单修改", code(DocType::Overflow)},
        {"pdck", "仓库管理", "盘点单查看", 0},
        {"pdxg", "仓库管理", "盘点单修改", 0},
        {"kczk", "仓库报表", "库存状况表", 0},
        {"xnkczkb", "仓库报表", "虚拟库存状况表", 0},
        {"qlb", "仓库报表", "缺料表", 0},
        {"ckcrhzb", "仓库报表", "出入库物品汇总表", 0},
        {"ckpspyhzb", "仓库报表", "报损、报溢单汇总表", 0},
        {"ckqnjxcpb", "仓库报表", "收发存报表", 0},
        // money
        {"yhxjzk", "财务管理", "银行现金账款", 0},
        {"txzzcx", "财务管理", "提现或转账查看", code(DocType::Transfer)},
        {"txzzxg", "财务管理", "提现或转账修改", code(DocType::Transfer)},
        // opening balances
        {"qcyhcx", "期初数据", "期初银行查看", 0},
        {"qcyh", "期初数据", "期初银行修改", 0},
        {"qckcslcx", "期初数据", "期初库存数量查看", 0},
        {"qckcsl", "期初数据", "期初库存数量修改", 0},
        {"qcysyfcx", "期初数据", "期初应收应付查看", 0},
        {"qcysyf", "期初数据", "期初应收应付修改", 0},
        {"cskcscx", "初始化", "初始库存查看", 0},
        {"cskcsxg", "初始化", "初始库存修改", 0},
        {"csxjzcx", "初始化", "初始银行查看", 0},
        {"csxjzxg", "初始化", "初始银行修改", 0},
        {"csysyfcx", "初始化", "初始应收查看", 0},
        {"csysyfxg", "初始化", "初始应收修改", 0},
        {"csysyfcx1", "初始化", "初始应付查看", 0},
        {"csysyfxg1", "初始化", "初始应付修改", 0},
    };
    return rights;
}

bool IsKnownRight(const QString& code)
{
    // The lambda builds the set once, on the first call, and later calls only look codes up.
    // Matching is exact, case included.
    static const QSet<QString> codes = [] {
        QSet<QString> s;
        for (const RightCode& r : KnownRights())
            s.insert(QString::fromLatin1(r.code));
        return s;
    }();
    return codes.contains(code);
}

QString RightDescription(const QString& code)
{
    // Scans the catalogue comparing the text with each Latin-1 code, and decodes the first match's
    // description from UTF-8.
    for (const RightCode& r : KnownRights())
        if (code == QLatin1String(r.code))
            return QString::fromUtf8(r.description);
    return code;
}

const QVector<RightPair>& RightPairs()
{
    // Only rights listed here have levels. Codes such as gysjgcx, kcsxck, fkdcx, skdcx and txzzcx
    // are in the catalogue but belong to no pair. A modify code is not always its view code with
    // ck changed to xg: sclldcx pairs with sclld, and qcyhcx with qcyh.
    static const QVector<RightPair> pairs = {
        {"spzlck", "spzlxg"},   {"dwzlck", "dwzlxg"},   {"ckzlck", "ckzlxg"},     {"yhzlck", "yhzlxg"},   {"khwjglck", "khwjglxg"},
        {"jylcck", "jylcxg"},   {"ddck", "ddxg"},       {"fpck", "fpxg"},         {"cgddck", "cgddxg"},   {"cgrkck", "cgrkxg"},
        {"cgthck", "cgthxg"},   {"cgfpck", "cgfpxg"},   {"xsddck", "xsddxg"},     {"xsdck", "xsdxg"},     {"xsthdck", "xsthdxg"},
        {"xsfpck", "xsfpxg"},   {"qtrkdcx", "qtrkdxg"}, {"qtckdcx", "qtckdxg"},   {"psck", "psxg"},       {"pyck", "pyxg"},
        {"pdck", "pdxg"},       {"sclldcx", "sclld"},   {"qcyhcx", "qcyh"},       {"qckcslcx", "qckcsl"}, {"qcysyfcx", "qcysyf"},
        {"cskcscx", "cskcsxg"}, {"csxjzcx", "csxjzxg"}, {"csysyfcx", "csysyfxg"}, {"bmzlcx", "bmzlxg"},
    };
    return pairs;
}

const RightPair* PairOf(const QString& code)
{
    // Either side of a pair matches, so a view code and its modify code return the same pair. The
    // result is the address of the static list's element, not a copy.
    for (const RightPair& p : RightPairs())
        if (code == QLatin1String(p.view) || code == QLatin1String(p.modify))
            return &p;
    return nullptr;
}

} // namespace cs
