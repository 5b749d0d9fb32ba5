#!/usr/bin/env bash
# cangshu-cli doc with sales and purchase orders: a sales order is saved,
# saved again with its lines changed, approved, delivered in part through a
# sales delivery, refused its withdrawal while the delivery stands, withdrawn
# and deleted; a purchase order is saved and approved in one step. Refusals
# exit 2 (input) or 1 (rules and data) with their text and write nothing,
# not even an order number. Runs on the embedded SQLite company and, when
# CANGSHU_TEST_PG names a server, on PostgreSQL as well.
# Usage: cli_doc_order.sh PATH-TO-cangshu-cli
set -u
cli="$1"
. "$(dirname "$0")/doc_setup.sh"
# One value read from the company database.
q() {
  if [ "$backend" = sqlite ]; then sqlite3 "$home/company.db" "$1"; else psql -At "${db[1]}" -c "$1"; fi
}
same() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 == b + 0) }'; }
sales() { printf '{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", %s}' "$1"; }
one_line() { printf '"lines": [%s]' "$1"; }

suite() {
"$cli" demo "${db[@]}" >/dev/null || fail "demo exited $?"

# Saved: the order's ID, number and its line's key.
doc save "$(sales '"number": "T-XD", "customerOrder": "KH-1", "remark": "加急",
  "lines": [{"item": "010101", "quantity": 10, "price": 22.6, "taxRate": 13, "remark": "红色"}]')"
[ $rc -eq 0 ] || fail "saving a sales order gave $rc: $err"
read -r order number line1 rest <<<"$out"
[ "$number" = "T-XD" ] && [ -n "$line1" ] && [ -z "$rest" ] || fail "sales order output: $out"
[ "$(q "select bbfh || '/' || khddh || '/' || sub_flg from xs_dd join xs_ddsub on SUB_FID = ID where ID = $order")" = "RMB/KH-1/-1" ] \
  || fail "header and line as stored: $(q "select bbfh, khddh from xs_dd where ID = $order")"
same "$(q "select sub_wpbhsdj from xs_ddsub where AUTOID = $line1")" 20 || fail "price excluding tax"
same "$(q "select SUB_DDJE from xs_ddsub where AUTOID = $line1")" 226 || fail "amount"

# Saved again: the listed line keeps its key, a new one is added; then a
# save without the new line removes it.
doc save "$(sales "\"id\": $order, \"number\": \"T-XD\",
  \"lines\": [{\"line\": $line1, \"item\": \"010101\", \"quantity\": 12, \"price\": 22.6, \"taxRate\": 13},
              {\"item\": \"010102\", \"quantity\": 1, \"price\": 5}]")"
[ $rc -eq 0 ] || fail "saving the order again gave $rc: $err"
read -r _ _ kept line2 <<<"$out"
[ "$kept" = "$line1" ] && [ -n "$line2" ] || fail "saved again: $out"
same "$(q "select SUB_DDSL from xs_ddsub where AUTOID = $line1")" 12 || fail "the changed quantity"
doc save "$(sales "\"id\": $order, \"number\": \"T-XD\",
  \"lines\": [{\"line\": $line1, \"item\": \"010101\", \"quantity\": 12, \"price\": 22.6, \"taxRate\": 13}]")"
[ $rc -eq 0 ] && [ "$out" = "$order T-XD $line1" ] || fail "dropping a line: $rc $out $err"

doc approve '{"type": 1, "number": "T-XD"}'
[ $rc -eq 0 ] && [ "$out" = "$order T-XD" ] || fail "approving gave $rc: $out $err"
[ "$(q "select shzt from xs_dd where ID = $order")" = 1 ] || fail "the order is not approved"

# A delivery of 4 against the order line; while it stands the order keeps its approval.
doc post '{"type": 11, "date": "2030-01-02", "party": "G001", "warehouse": "01",
           "lines": [{"item": "010101", "quantity": 50, "price": 10}]}'
[ $rc -eq 0 ] || fail "a receipt for the delivery gave $rc: $err"
doc post "{\"type\": 21, \"date\": \"2030-01-03\", \"party\": \"K001\", \"warehouse\": \"01\",
           \"lines\": [{\"item\": \"010101\", \"quantity\": 4, \"price\": 22.6, \"orderLine\": $line1}]}"
[ $rc -eq 0 ] || fail "delivering against the order gave $rc: $err"
delivery="${out%% *}"
same "$(q "select SUB_FHSL from xs_ddsub where AUTOID = $line1")" 4 || fail "the delivered quantity"

while IFS='|' read -r action json want; do
  doc "$action" "$json"
  [ $rc -eq 1 ] && [ "$err" = "$want" ] || fail "$action $json: $rc $err (wanted $want)"
done <<'CASES'
unapprove|{"type": 1, "number": "T-XD"}|错误:已经在销售单中发生的记录，故不能反审
approve|{"type": 1, "number": "T-XD"}|错误:此单据已经审核了，不能再次审核
delete|{"type": 1, "number": "T-XD"}|错误:此单据已经审核了，估不能删除
approve|{"type": 2, "number": "T-XD"}|错误:number: 没有编号为 T-XD 的采购订单
CASES
doc approve "{\"type\": 2, \"id\": $order}"
[ $rc -eq 1 ] && [ "$err" = "错误:订单 $order 不是采购订单" ] || fail "a sales order approved as a purchase order: $rc $err"

doc delete "{\"id\": $delivery}"
[ $rc -eq 0 ] || fail "deleting the delivery gave $rc: $err"
doc unapprove "{\"type\": 1, \"id\": $order}"
[ $rc -eq 0 ] || fail "unapproving gave $rc: $err"
doc delete '{"type": 1, "number": "T-XD"}'
[ $rc -eq 0 ] && [ "$out" = "$order T-XD" ] || fail "deleting the order: $rc $out $err"
[ "$(q "select count(*) from xs_ddsub where SUB_FID = $order")" = 0 ] || fail "the deleted order left lines"

# A purchase order saved and approved at once ("保存并审核"), withdrawn by unpost, deleted.
doc post '{"type": 2, "number": "T-CD", "date": "2030-01-02", "dueDate": "2030-01-20", "party": "G001",
           "lines": [{"item": "010101", "quantity": 2, "price": 113, "taxRate": 13, "mrp": true, "batch": "P1"}]}'
[ $rc -eq 0 ] || fail "posting a purchase order gave $rc: $err"
read -r purchase _ pline <<<"$out"
[ "$(q "select shzt from xs_dd where ID = $purchase")" = 1 ] || fail "the purchase order is not approved"
[ "$(q "select sub_mrp || '/' || sub_ph || '/' || sub_flg from xs_ddsub where AUTOID = $pline")" = "1/P1/1" ] || fail "purchase line"
doc unpost '{"type": 2, "number": "T-CD"}'
[ $rc -eq 0 ] || fail "unposting the purchase order gave $rc: $err"
doc delete '{"type": 2, "number": "T-CD"}'
[ $rc -eq 0 ] || fail "deleting the purchase order gave $rc: $err"

# Refusals take no number: the auto-numbered order after them is the next one.
good="$(sales "$(one_line '{"item": "010101", "quantity": 1, "price": 5}')")"
doc save "$good"
[ $rc -eq 0 ] || fail "an auto-numbered order gave $rc: $err"
first="$(echo "$out" | cut -d' ' -f2)"
orders="$(q "select count(*) from xs_dd")"
while IFS='|' read -r status action json want; do
  doc "$action" "$json"
  [ $rc -eq "$status" ] && [ "$err" = "$want" ] || fail "$action $json: $rc $err (wanted $status $want)"
done <<'CASES'
2|save|{"type": 1, "date": "2030-02-30", "dueDate": "2030-03-10", "party": "K001", "lines": [{"item": "010101", "quantity": 1}]}|JSON 有误: date 应为存在的日期 YYYY-MM-DD，而不是文本 "2030-02-30"
2|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030/01/10", "party": "K001", "lines": [{"item": "010101", "quantity": 1}]}|JSON 有误: dueDate 应为存在的日期 YYYY-MM-DD，而不是文本 "2030/01/10"
2|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "quantity": -5}]}|JSON 有误: 第 1 行的 quantity 应为不小于 0 的数，而不是数 -5
2|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "quantity": 1, "price": 1e14}]}|JSON 有误: 第 1 行的 price 应为不小于 0 且小于 100000000000000 的数，而不是数 100000000000000
2|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "quantity": 1, "batch": "123456789012345678901"}]}|JSON 有误: 第 1 行的 batch 应为至多 20 个字的文本，而不是文本 "123456789012345678901"
2|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "qty": 1}]}|JSON 有误: 第 1 行的 qty 不认识，可用的键: line, item, quantity, price, taxRate, remark, batch, customerPartNo
2|save|{"type": 2, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "G001", "lines": [{"item": "010101", "quantity": 1, "mrp": "yes"}]}|JSON 有误: 第 1 行的 mrp 应为布尔值(true 或 false)，而不是文本 "yes"
2|save|{"type": 2, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "G001", "currency": "RMB", "lines": []}|JSON 有误: currency 不认识，可用的键: id, type, number, date, dueDate, party, warehouse, remark, maker, lines
2|save|{"type": 3, "date": "2030-01-02", "party": "K001", "lines": []}|JSON 有误: type 应为单据类型之一: 0 物品初始, 11 采购入库单, 12 采购退货单, 13 其他入库单, 21 销售出库单, 22 销售退货单, 23 其他出库单, 61 报损单, 62 报溢单, 31 收款单, 32 付款单, 33 提现或转账, "KP-X" 销售开票, "KP-C" 采购开票, 1 销售订单, 2 采购订单，而不是数 3
2|approve|{"type": 21, "id": 1}|JSON 有误: type 应为订单类型(1 销售订单, 2 采购订单): approve 只用于订单，而不是数 21
1|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "NO-SUCH", "quantity": 1}]}|错误:第 1 行的 item: 没有编号为 NO-SUCH 的物品
1|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K999", "lines": [{"item": "010101", "quantity": 1}]}|错误:party: 没有编号为 K999 的单位
1|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "0101", "quantity": 1}]}|错误:第 1 行的 item: 物品 0101 是类别(有下级物品)，不能用在订单上
1|save|{"type": 1, "date": "2030-01-02", "party": "K001", "lines": [{"item": "010101", "quantity": 1}]}|错误:交货日期不能为空
1|post|{"type": 1, "date": "2030-01-12", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "quantity": 1}]}|错误:交货日期不能小于登记日期
1|post|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "lines": [{"item": "010101", "quantity": 1}]}|错误:单位名称不能为空
1|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": []}|明细记录不能为空!!!
1|save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"line": 1, "item": "010101", "quantity": 1}]}|错误:第 1 行的 line: 1 不是这张订单的明细
CASES
[ "$(q "select count(*) from xs_dd")" = "$orders" ] || fail "a refused order was written"
doc save "$good"
[ $rc -eq 0 ] || fail "the order after the refusals gave $rc: $err"
next="$(echo "$out" | cut -d' ' -f2)"
expected="$(printf '%s%03d' "${first%???}" $((10#${first: -3} + 1)))"
[ "$next" = "$expected" ] || fail "after the refusals the number is $next, expected $expected (before: $first)"
}

suite

if [ -n "${CANGSHU_TEST_PG:-}" ] && command -v psql >/dev/null; then
  backend="postgresql"
  pgdb="cs_cli_doc_order_$$"
  psql -q "$CANGSHU_TEST_PG" -c "create database $pgdb" >/dev/null || fail "cannot create $pgdb"
  db=(--db "${CANGSHU_TEST_PG%/*}/$pgdb")
  suite
fi
echo "cli_doc_order: ok"
