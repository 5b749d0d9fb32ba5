/*
 * Collects every cangshu-cli command into one table and writes the program's UTF-8 output lines.
 * The run functions are only declared here, so that each row can hold a plain function pointer.
 * The table is built on the first call to Commands() and lives until exit, so callers may keep the
 * returned reference. Only the doc row sets details; every other row leaves it nullptr. Out
 * flushes after each line, while Err writes without a flush.
 */
#include "cli/CliCommand.h"

#include <cstdio>

namespace cli {

// Each receives the arguments after the command name and returns one of kOk, kFailed or kUsage.
int RunInit(const QStringList& args);
int RunDemo(const QStringList& args);
int RunCapital(const QStringList& args);
int RunLunar(const QStringList& args);
int RunBackup(const QStringList& args);
int RunRestore(const QStringList& args);
int RunReport(const QStringList& args);
int RunDoc(const QStringList& args);
int RunStockTake(const QStringList& args);
int RunOpening(const QStringList& args);
int RunCheck(const QStringList& args);

namespace {

// How `doc` takes a stock document's line: the keys are the grid's cells,
// typed in the grid's order.
const char* const kDocDetails
    = "\n库存单据(11、12、13、21、22、23、61、62)的每一行按界面表格的顺序录入，其余各栏按界面的算法得出:\n"
      "  quantity 数量 → taxRate 税率 → discount 折扣率(系数，1 为不打折；销售单据没有)\n"
      "  或 float 浮动(百分数；只有销售出库单 21、销售退货单 22) → price 单价 或 priceExTax 不含税单价(只给一个)\n"
      "  → amount 金额(销售单据没有；单价由金额 ÷ 数量得出)\n"
      "  采购和其他单据的 price 是折后含税单价；销售单据的 price 是浮动前的单价，销售出库单的单价和金额按公司的单价、金额格式舍入。\n"
      "  没有给出的栏为 0，不提议价格。成本价由单据得出，不能给出；报损单按物品的成本价计价，报损、报溢行在表头的仓库。\n"
      "物品初始 0 只取 quantity 和 price。JSON 格式见 docs/cli-doc.md。";

} // namespace

const QList<Command>& Commands()
{
    // A function-local static, built once on the first call and safe to initialise from several
    // threads; the reference returned below stays valid for the program's life.
    static const QList<Command> list = {
        {"init", "[--db URL]", "创建或升级公司数据库，并显示其结构版本", RunInit},
        {"demo", "[--db URL]", "创建演示公司（仓库、物品、客户、供应商、操作员）", RunDemo},
        {"capital", "金额", "显示金额的中文大写（如 1204.06 → 壹仟贰佰零肆元零陆分）", RunCapital},
        {"lunar", "yyyy-MM-dd", "显示某日的农历、节气和节日（1901-01-01 至 2050-12-31）", RunLunar},
        {"backup", "文件 [--db URL] [--overwrite]", "把公司数据库备份到文件（已有文件须加 --overwrite 才覆盖）", RunBackup},
        {"restore", "文件 [--db URL]", "先自动备份到数据目录的 backup/，再用备份文件恢复公司数据库", RunRestore},
        {"report", "doc 单据ID --pdf 文件 | 报表名 [筛选] --csv|--xlsx|--pdf 文件 | --list [--db URL]",
         "按单据的打印模板把单据打印成 PDF 文件；按名称运行报表并写成 CSV、XLSX 或 PDF（--list 列出报表名）", RunReport},
        {"doc", "save|post|unpost|delete|approve|unapprove [JSON文件] [--db URL]",
         "保存、保存过账、取消审核或删除以 JSON 给出的单据；订单另可审核、反审", RunDoc, kDocDetails},
        {"stocktake", "generate|import|adjust 盘点日期 [仓库编号] [表格文件] [--db URL]",
         "生成盘点档、导入盘点数量、按差量生成并过账报损单和报溢单", RunStockTake},
        {"opening", "仓库编号 物品编号 库存数量 单价 [--db URL]", "登记（或改写）物品在仓库的初始库存数量和单价", RunOpening},
        {"check", "[--db URL]", "检查公司数据：库存合计、成本价、往来账、账户流水、开票和订单数量、孤立记录、编号重复（只读；有问题时退出码 1）", RunCheck},
    };
    return list;
}

void Out(const QString& line)
{
    // The newline is added before the UTF-8 conversion, so a line and its end go out in one fputs.
    // The flush shows each line at once, even when stdout is a pipe or a file.
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// No flush, because the C library leaves stderr unbuffered by default.
void Err(const QString& line) { std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr); }

} // namespace cli
