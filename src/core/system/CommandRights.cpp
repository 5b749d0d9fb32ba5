/*
 * Maps each command name to the right that allows it and the message shown on refusal. The table
 * is built once; a hash from command name to rule points into it. CommandAllowed answers quietly,
 * while RequireCommandRight shows the refusal and throws Abort. A name missing from the table
 * raises an error in both Require functions.
 */
#include "core/system/CommandRights.h"

#include "core/entities/RightCatalogue.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/system/CurrentOperator.h"

#include <QHash>

namespace cs {
namespace {

const QString kNoRight = QStringLiteral("无此权限");
const QString kNoRightBang = QStringLiteral("无此权限!!!");

// Level checks compare the operator's level for a view code against minLevel; opening a screen
// needs 1, and the in-screen edit checks ask for 2.
CommandRight level(const char* command, const char* viewCode, const QString& message = kNoRight, int minLevel = 1)
{
    return {QString::fromUtf8(command), RightCheck::Level, {QString::fromLatin1(viewCode)}, minLevel, message};
}
CommandRight code(const char* command, const char* right, const QString& message = kNoRight)
{
    return {QString::fromUtf8(command), RightCheck::Code, {QString::fromLatin1(right)}, 0, message};
}
// Passes when the operator holds any one of the listed rights.
CommandRight anyCode(const char* command, QStringList rights)
{
    return {QString::fromUtf8(command), RightCheck::AnyCode, rights, 0, kNoRight};
}
// A check whose refusal names the missing right as the right screen lists it
// ("无此权限：付款单修改"), so the administrator knows which box to tick.
CommandRight named(const char* command, const char* right)
{
    const QString code = QString::fromLatin1(right);
    // The message is built when the table is first made, using the description RightDescription
    // gives at that time.
    return {QString::fromUtf8(command), RightCheck::Code, {code}, 0, MissingRightMessage(code)};
}
CommandRight admin(const char* command) { return {QString::fromUtf8(command), RightCheck::Administrator, {}, 0, kNoRight}; }

// Command names: the menu entry's caption; a navigation entry that opens the
// same screen uses the same name; "导航:" names navigation-only entries;
// "<screen>.<command>" names checks inside screens.
const QVector<CommandRight>& table()
{
    // A function-local static, built on first use and never changed afterwards, so the pointers
    // the index keeps into it stay valid.
    static const QVector<CommandRight> rules = {
        // opening screens
        level("物品资料", "spzlck"),
        level("供应商资料", "dwzlck"),
        level("客户资料", "dwzlck"),
        level("仓库资料", "ckzlck"),
        level("银行资料", "yhzlck"),
        level("客户物价管理", "khwjglck"),
        code("导航:客户价格查找", "khwjglck"),
        code("供应商物价管理", "gysjgcx"),
        code("经营历程", "jylcck"),
        anyCode("订单查询", {QStringLiteral("cgddck"), QStringLiteral("xsddck")}),
        anyCode("发票查询", {QStringLiteral("xsfpck"), QStringLiteral("cgfpck")}),
        level("采购订单", "cgddck"),
        level("采购入库单", "cgrkck", kNoRightBang),
        level("采购退货单", "cgthck"),
        level("采购开票", "fpck", kNoRightBang),
        level("销售订单", "xsddck"),
        level("销售单录入", "xsdck"),
        level("销售退货单", "xsthdck"),
        level("销售开票", "xsfpck"),
        level("入库单", "qtrkdcx"),
        level("出库单", "qtckdcx"),
        level("报损单", "psck"),
        level("报溢单", "pyck"),
        level("盘点单", "pdck"),
        // Moving money: receipts, payments and transfers, wherever their screens open from.
        named("销售收款单", "skdcx"),
        named("采购付款单", "fkdcx"),
        named("提现或转账", "txzzcx"),
        level("初始银行", "csxjzcx", kNoRightBang),
        code("初始应收", "csysyfcx"),
        code("初始应付", "csysyfcx1"),
        level("单据:生产领料单", "sclldcx", kNoRightBang),
        code("订单商品查找", "xsddcx"),
        code("进项发票汇总表", "jhfphzb"),
        code("采购入库汇总表", "cgrkhzb"),
        code("采购入库明细表", "cgrkmxb"),
        code("采购对账单", "cgwldzd"),
        code("销售开票汇总表", "xskphzb"),
        code("销售汇总表", "xshzb"),
        code("销售明细表", "xsmxb"),
        code("应收账款总账(销售单)", "yszkhzb"),
        code("应收账款总账(发票)", "yszkhzb"),
        code("导航:应收账款汇总表", "yszkhzb"),
        code("销售对账单", "wldzd"),
        code("库存状况表", "kczk"),
        code("虚拟库存状况表", "xnkczkb"),
        code("收发存报表", "ckqnjxcpb"),
        code("缺料表", "qlb"),
        code("银行现金账款", "yhxjzk"),
        code("导航:客户销售月汇总表", "xsyhzb"),
        code("导航:客户销售订单汇总表", "xsddkhhzb"),
        code("导航:销售订单物品汇总表", "xsddwphzb"),
        code("导航:未发货销售物品汇总表", "xsddwfhwphzb"),
        code("导航:客户销售物品汇总表", "xskhwphzb"),
        code("导航:采购订单查找", "cgddck"),
        code("导航:采购订单未到供应商汇总", "cgddwdhgyshz"),
        code("导航:采购订单未到货汇总表", "cgddwdhhzb"),
        code("导航:超期采购订单", "cgcqcghzb"),
        code("导航:采购进货单客户汇总表", "cgjhdkhhzb"),
        code("导航:出入库物品汇总表", "ckcrhzb"),
        code("导航:报损、报溢单汇总表", "ckpspyhzb"),
        code("导航:应付账款汇总表", "cgyfzk"),
        code("导航:待审单据", "dscg"),
        code("导航:生产完工入库", "qsmk"),
        admin("业务员资料"),
        admin("参数设置"),
        // Replacing the company or archiving it is the administrator's.
        admin("数据恢复"),
        admin("年结处理"),
        // The check reads every area of the company.
        admin("数据检查"),
        // checks inside screens
        level("物品资料.保存", "spzlck", kNoRight, 2),
        level("单位资料.保存", "dwzlck", kNoRight, 2),
        level("单位资料.删除", "dwzlck", QStringLiteral("无删除权限!!!"), 2),
        level("单位登记.选择", "dwzlck", kNoRight, 1),
        level("仓库资料.保存", "ckzlck", QStringLiteral("无权限"), 2),
        level("仓库资料.删除", "ckzlck", QStringLiteral("无权限"), 2),
        level("银行资料.修改", "yhzlck", kNoRight, 2),
        level("经营历程.修改", "jylcck", kNoRight, 2),
        level("采购订单.修改", "cgddck", kNoRight, 2),
        level("采购入库单.修改", "cgrkck", kNoRight, 2),
        level("采购退货单.修改", "cgthck", kNoRight, 2),
        level("销售单录入.修改", "xsdck", kNoRight, 2),
        level("销售退货单.修改", "xsthdck", kNoRight, 2),
        level("销售订单.修改", "xsddck", kNoRight, 2),
        code("采购订单.审核", "cgddxg"),
        code("销售订单.审核", "xsddxg"),
        level("缺料表.生成采购", "cgddck", kNoRight, 1),
        level("销售发票.修改", "xsfpck", kNoRight, 2),
        level("采购发票.修改", "cgfpck", kNoRight, 2),
        level("发票查询.修改", "fpck", kNoRight, 2),
        level("报溢单.修改", "pyck", kNoRight, 2),
        level("盘点单.修改", "pdck", kNoRight, 2),
        level("初始库存数量", "cskcscx"),
        level("初始库存数量.修改", "cskcscx", kNoRight, 2),
        named("收款单.修改", "skdxg"),
        named("付款单.修改", "fkdxg"),
        named("提现或转账.修改", "txzzxg"),
        level("初始银行.保存", "csxjzcx", kNoRight, 2),
        level("初始应收应付.保存", "csysyfcx", kNoRight, 2),
        code("供应商物价管理.修改", "gysjgxg"),
    };
    return rules;
}

} // namespace

const CommandRight* FindCommandRight(const QString& command)
{
    // Built once on the first lookup; if a command name appeared twice, insert would keep the
    // later rule.
    static const QHash<QString, const CommandRight*> index = [] {
        QHash<QString, const CommandRight*> h;
        for (const CommandRight& r : table())
            h.insert(r.command, &r);
        return h;
    }();
    // An unknown name gives nullptr.
    return index.value(command, nullptr);
}

static bool allowed(const Tkh_yhyinfo& op, const CommandRight& rule)
{
    switch (rule.check) {
    // An empty codes list gives value(0) an empty code.
    case RightCheck::Level: return op.level(rule.codes.value(0)) >= rule.minLevel;
    case RightCheck::Code: return op.right(rule.codes.value(0));
    case RightCheck::AnyCode:
        for (const QString& c : rule.codes)
            if (op.right(c))
                return true;
        return false;
    case RightCheck::Administrator: return op.isAdministrator();
    }
    // Reached only for a check value outside the four cases.
    return false;
}

// A name the table does not know is a typo in the caller: refused, so that
// it can never drop a rights check unnoticed.
static const CommandRight& knownRule(const QString& command)
{
    const CommandRight* rule = FindCommandRight(command);
    if (!rule)
        RaiseError(QStringLiteral("未知的权限检查“%1”").arg(command));
    return *rule;
}

bool CommandAllowed(const Tkh_yhyinfo& op, const QString& command)
{
    const CommandRight* rule = FindCommandRight(command);
    // An unknown command counts as not allowed, without the error that knownRule raises.
    return rule && allowed(op, *rule);
}

void RequireCommandRight(const QString& command)
{
    const CommandRight& rule = knownRule(command);
    const Tkh_yhyinfo* op = CurrentOperator();
    // With no operator logged in the command is refused, with the rule's own message.
    if (op && allowed(*op, rule))
        return;
    messages().info(rule.message, QStringLiteral("提示"));
    // Abort follows the message, so callers stop without showing a second one.
    throw Abort();
}

void RequireOperatorRight(const QString& command)
{
    if (CurrentOperator())
        RequireCommandRight(command);
    else
        knownRule(command); // a typo is still caught without a login
}

// With the description of code "fkdxg" this gives "无此权限：" followed by that description.
QString MissingRightMessage(const QString& code) { return kNoRight + QStringLiteral("：") + RightDescription(code); }

// The code of the modify right for each stock and money document type; any other type gives an
// empty text.
QString UnpostRightCode(int documentType)
{
    switch (static_cast<DocType>(documentType)) {
    case DocType::PurchaseReceipt: return QStringLiteral("cgrkxg");
    case DocType::PurchaseReturn: return QStringLiteral("cgthxg");
    case DocType::OtherReceipt: return QStringLiteral("qtrkdxg");
    case DocType::SalesDelivery: return QStringLiteral("xsdxg");
    case DocType::SalesReturn: return QStringLiteral("xsthdxg");
    case DocType::OtherIssue: return QStringLiteral("qtckdxg");
    case DocType::Receipt: return QStringLiteral("skdxg");
    case DocType::Payment: return QStringLiteral("fkdxg");
    case DocType::Transfer: return QStringLiteral("txzzxg");
    case DocType::Loss: return QStringLiteral("psxg");
    case DocType::Overflow: return QStringLiteral("pyxg");
    default: return {};
    }
}

} // namespace cs
