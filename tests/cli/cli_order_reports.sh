#!/usr/bin/env bash
# cangshu-cli report on the sales order reports of the demo company: each
# is listed and writes its rows; the summaries carry their total rows; the
# order filters refuse unknown kinds, states and filter fields by name.
# Usage: cli_order_reports.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" demo >/dev/null || fail "demo exited $?"
list="$("$cli" report --list)" || fail "--list exited $?"
for name in 销售订单查找 客户销售订单汇总表 销售订单物品汇总表 未发货销售物品汇总表; do
  grep -qx "$name" <<<"$list" || fail "--list lacks $name"
done

"$cli" report 销售订单查找 --from 2000-01-01 --to 2100-12-31 --order-kind 销售订单 --state 二者 --csv "$home/search.csv" >/dev/null \
  || fail "the order search exited $?"
head -1 "$home/search.csv" | grep -q '单位名称,单据编号,单据状态,客户订单号,行状态,登记日期' || fail "search titles: $(head -1 "$home/search.csv")"
[ "$(wc -l <"$home/search.csv")" -gt 1 ] || fail "the demo has no sales order lines"

"$cli" report 客户销售订单汇总表 --from 2000-01-01 --to 2100-12-31 --csv "$home/customers.csv" >/dev/null || fail "per customer exited $?"
grep -q '合计' "$home/customers.csv" || fail "per customer lacks its total rows"
"$cli" report 销售订单物品汇总表 --from 2000-01-01 --to 2100-12-31 --field 名称 --text "O'" --pdf "$home/items.pdf" >/dev/null \
  || fail "per item with a quoted filter exited $?"
pdftotext "$home/items.pdf" - | grep -q '销售订单汇总表' || fail "the pdf lacks the template's title"
"$cli" report 未发货销售物品汇总表 --due 2100-12-31 --csv "$home/open.csv" >/dev/null || fail "undelivered exited $?"
head -1 "$home/open.csv" | grep -q '实收数量,余缺数量' || fail "undelivered titles: $(head -1 "$home/open.csv")"

"$cli" report 销售订单查找 --order-kind 报价单 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '单据类型“报价单”' "$home/err" || fail "a bad kind gave $rc: $(cat "$home/err")"
"$cli" report 销售订单查找 --state 一半 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '状态“一半”' "$home/err" || fail "a bad state gave $rc: $(cat "$home/err")"
"$cli" report 销售订单物品汇总表 --field 型号 --text x --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '过滤条件“型号”' "$home/err" || fail "a field the report lacks gave $rc: $(cat "$home/err")"
"$cli" report 未发货销售物品汇总表 --due 2024-02-30 --csv "$home/x.csv" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q '到期日期' "$home/err" || fail "a bad due date gave $rc: $(cat "$home/err")"
echo "ok"
