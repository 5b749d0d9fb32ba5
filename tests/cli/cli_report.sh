#!/usr/bin/env bash
# cangshu-cli report NAME: named reports written as CSV, XLSX (read back from
# the workbook's XML) and PDF (read back with pdftotext); --list names them;
# bad filters exit 1 with a message naming the field, bad usage exits 2.
# Usage: cli_report.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" demo >/dev/null || fail "demo exited $?"

list="$("$cli" report --list)" || fail "--list exited $?"
for name in 库存状况 库存明细账 缺料表 其他入库汇总表 销售汇总表 采购汇总表 收发存报表 报损、报溢单汇总表; do
  grep -qx "$name" <<<"$list" || fail "--list lacks $name"
done

"$cli" report 库存状况 --csv "$home/stock.csv" >/dev/null || fail "stock status to csv exited $?"
head -1 "$home/stock.csv" | grep -q '标志,物品编号,物品名称,规格,型号,计量单位,备注,批号,数量,总成本' \
  || fail "csv titles: $(head -1 "$home/stock.csv")"
[ "$(wc -l <"$home/stock.csv")" -gt 1 ] || fail "csv has no rows"

"$cli" report 销售汇总表 --from 2000-01-01 --to 2100-12-31 --xlsx "$home/sales.xlsx" >/dev/null || fail "sales to xlsx exited $?"
sheet="$(unzip -p "$home/sales.xlsx" 'xl/sharedStrings.xml' 'xl/worksheets/sheet1.xml')"
grep -q '合计' <<<"$sheet" || fail "xlsx lacks the total rows"
grep -q '物品名称' <<<"$sheet" || fail "xlsx lacks the titles"

"$cli" report 销售汇总表 --from 2000-01-01 --to 2100-12-31 --pdf "$home/sales.pdf" >/dev/null || fail "sales to pdf exited $?"
text="$(pdftotext "$home/sales.pdf" -)"
grep -q '发出销售物品汇总表' <<<"$text" || fail "pdf lacks the template's title"
grep -q '合计' <<<"$text" || fail "pdf lacks the total rows"
"$cli" report 收发存报表 --from 2000-01-01 --to 2100-12-31 --pdf "$home/balance.pdf" >/dev/null || fail "balance to pdf exited $?"
pdftotext "$home/balance.pdf" - | grep -q '收发存报表' || fail "the grid pdf lacks its title"

# A quote in typed filter text is text like any other.
"$cli" report 销售汇总表 --party-name "O'Brien" --csv "$home/quote.csv" >/dev/null || fail "a quoted party name exited $?"

"$cli" report 销售汇总表 --from 2024-13-01 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '开始日期' "$home/err" || fail "a bad date gave $rc: $(cat "$home/err")"
"$cli" report 无此报表 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '没有名为' "$home/err" || fail "an unknown report gave $rc: $(cat "$home/err")"
"$cli" report 库存明细账 --item 不存在 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '没有编号为“不存在”的物品' "$home/err" || fail "an unknown item gave $rc: $(cat "$home/err")"
# Filters: typed texts bound, empty values refused, a category by the number users know.
long="$(head -c 40000 /dev/zero | tr '\0' x)"
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  eval "set -- $args"
  "$cli" report "$@" --csv "$home/x.csv" >/dev/null 2>"$home/err"; rc=$?
  [ $rc -eq 1 ] && [ "$(cat "$home/err")" = "$want" ] || fail "report $args gave $rc: $(cat "$home/err") (wanted $want)"
done <<'CASES'
销售汇总表 --party-name "$long"|错误:单位名称最多 200 个字，现有 40000 个
库存状况 --item-text "$long"|错误:商品名称、规格最多 200 个字，现有 40000 个
销售汇总表 --from ''|错误:--from（开始日期）的值不能为空
销售汇总表 --from 2024-01-01 --to '' --party-name ''|错误:--to（结束日期）、--party-name（单位名称）的值不能为空
库存状况 --category 010101|错误:分类“010101”是物品，不是类别(没有下级物品)
库存状况 --category 99|错误:分类“99”不是物品类别的编号或分类编码
CASES
"$cli" report 库存状况 --category '' --csv '' >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '^错误:--csv（输出文件）、--category（分类）的值不能为空$' "$home/err" || fail "empty file and category gave $rc: $(cat "$home/err")"
for category in 01 00001; do
  "$cli" report 库存状况 --category "$category" --csv "$home/level.csv" >/dev/null || fail "--category $category exited $?"
  cut -d, -f2 "$home/level.csv" | tail -n +2 | grep -qvx '01[0-9][0-9]' && fail "--category $category lists: $(cut -d, -f2 "$home/level.csv")"
  [ "$(wc -l <"$home/level.csv")" -gt 1 ] || fail "--category $category lists nothing"
done

"$cli" report 库存状况 2>/dev/null; rc=$?
[ $rc -eq 2 ] || fail "no output file gave $rc"

# The purchase order reports: listed, the due date strict, the summary's filter bound.
for name in 采购订单查找 超期采购订单 采购订单未到供应商汇总 采购订单未到货汇总表; do
  grep -qx "$name" <<<"$list" || fail "--list lacks $name"
done
"$cli" report 超期采购订单 --due 2100-12-31 --csv "$home/overdue.csv" >/dev/null || fail "overdue orders exited $?"
head -1 "$home/overdue.csv" | grep -q '单据编号,单位编号,单位名称,物品编号,物品名称,型号,规格,计量单位,交货日期,订单数量,实收数量,余缺数量' \
  || fail "overdue csv titles: $(head -1 "$home/overdue.csv")"
"$cli" report 超期采购订单 --due 2100-02-30 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '到期交货日期' "$home/err" || fail "a bad due date gave $rc: $(cat "$home/err")"
"$cli" report 采购订单未到供应商汇总 --party-name "O'Brien" --csv "$home/po.csv" >/dev/null || fail "a quoted supplier filter exited $?"
echo "ok"
