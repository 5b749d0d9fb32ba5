#!/usr/bin/env bash
# cangshu-cli doc: documents given as JSON are saved, posted, unposted and
# deleted through the engine's commands; a refused rule prints its "错误:"
# text, exits 1 and writes nothing, not even a document number; input that
# breaks the format exits 2 naming the field. Runs on the embedded SQLite
# company and, when CANGSHU_TEST_PG names a server, on PostgreSQL as well.
# Usage: cli_doc.sh PATH-TO-cangshu-cli
set -u
cli="$1"
. "$(dirname "$0")/doc_setup.sh"
line() { printf '{"item": "010101", "quantity": %s, "price": %s, "taxRate": 13}' "$1" "$2"; }

suite() {
"$cli" demo "${db[@]}" >/dev/null || fail "demo exited $?"


doc post '{"type": 11, "number": "T-IN", "date": "2030-01-02", "party": "G001", "warehouse": "01",
           "remark": "进货", "lines": ['"$(line 100 2.26)"']}'
[ $rc -eq 0 ] || fail "posting a receipt gave $rc: $err"
[[ "$out" =~ ^[0-9]+\ T-IN$ ]] || fail "receipt output: $out"
receipt="${out%% *}"

doc post '{"type": 21, "number": "auto", "date": "2030-01-03", "party": "K001", "warehouse": "01", "paid": 10,
           "lines": ['"$(line 5 20)"']}'
[ $rc -eq 0 ] || fail "posting a delivery gave $rc: $err"
[[ "$out" =~ ^[0-9]+\ [^\ ]+$ ]] || fail "an auto-numbered delivery prints its ID and number: $out"
delivery_number="${out#* }"

# A refusal: its text on stderr, status 1, and nothing written.
doc post '{"type": 21, "number": "T-NEG", "date": "2030-01-03", "party": "K001", "warehouse": "01",
           "lines": ['"$(line 100000 20)"']}'
[ $rc -eq 1 ] || fail "an issue beyond the stock gave $rc"
[[ "$err" == 错误:系统产生负库存，不允许保存：* ]] || fail "negative stock message: $err"
[ -z "$out" ] || fail "a refused document printed $out"
doc delete '{"number": "T-NEG"}'
[ $rc -eq 1 ] && [[ "$err" == 错误:*T-NEG* ]] || fail "the refused document was written: $rc $err"

# The receipt's goods were issued: it cannot be unposted before the delivery.
doc unpost "{\"id\": $receipt}"
[ $rc -eq 1 ] && [[ "$err" == 错误:系统产生负库存，不允许保存：* ]] || fail "unposting the issued receipt: $rc $err"
doc unpost "{\"number\": \"$delivery_number\"}"
[ $rc -eq 0 ] || fail "unposting the delivery gave $rc: $err"
doc unpost "{\"number\": \"$delivery_number\"}"
[ $rc -eq 1 ] && [ "$err" = "错误:已经取消单据，不能再次审核了" ] || fail "unposting twice: $rc $err"
doc unpost "{\"id\": $receipt}"
[ $rc -eq 0 ] || fail "unposting the receipt gave $rc: $err"

# Saved only, then saved again with its ID and posted; quantity 0 cannot be posted.
doc save '{"type": 13, "number": "T-SAVE", "date": "2030-01-04", "warehouse": "02", "lines": ['"$(line 0 3)"']}'
[ $rc -eq 0 ] || fail "saving an other receipt gave $rc: $err"
saved="${out%% *}"
doc post "{\"id\": $saved, \"type\": 13, \"number\": \"T-SAVE\", \"date\": \"2030-01-04\", \"warehouse\": \"02\", \"lines\": [$(line 0 3)]}"
[ $rc -eq 1 ] && [ "$err" = "错误:数量不能为零" ] || fail "posting quantity 0: $rc $err"
doc post "{\"id\": $saved, \"type\": 13, \"number\": \"T-SAVE\", \"date\": \"2030-01-04\", \"warehouse\": \"02\", \"lines\": [$(line 4 3)]}"
[ $rc -eq 0 ] && [ "$out" = "$saved T-SAVE" ] || fail "posting the saved document: $rc $out $err"
# Saved again by its ID without a number: it keeps T-SAVE and uses no number up.
doc save '{"type": 13, "number": "auto", "date": "2030-01-04", "warehouse": "02", "lines": ['"$(line 1 3)"']}'
[ $rc -eq 0 ] || fail "saving a numberless other receipt gave $rc: $err"
fresh="${out%% *}"; fresh_number="${out#* }"
doc save "{\"id\": $fresh, \"type\": 13, \"date\": \"2030-01-04\", \"warehouse\": \"02\", \"lines\": [$(line 2 3)]}"
[ $rc -eq 0 ] && [ "$out" = "$fresh $fresh_number" ] || fail "re-saving by ID changed the number: $rc $out $err"
doc save '{"type": 13, "date": "2030-01-04", "warehouse": "02", "lines": ['"$(line 1 3)"']}'
next_number="${out#* }"
[ "${next_number: -3}" = "$(printf '%03d' $((10#${fresh_number: -3} + 1)))" ] || fail "a re-save used a number up: $fresh_number then $next_number"
doc delete "{\"number\": \"$next_number\"}"
doc delete "{\"id\": $fresh}"
doc delete "{\"id\": $saved}"
[ $rc -eq 0 ] || fail "deleting a posted receipt nothing was issued from gave $rc: $err"
doc delete "{\"id\": $receipt}"
[ $rc -eq 0 ] && [ "$out" = "$receipt T-IN" ] || fail "deleting the receipt: $rc $out $err"

doc post '{"type": 11, "number": "T-X", "date": "2030-01-02", "party": "G001", "warehouse": "01",
           "lines": [{"item": "NO-SUCH", "quantity": 1, "price": 1}]}'
[ $rc -eq 1 ] && [ "$err" = "错误:物品 NO-SUCH 不存在" ] || fail "unknown item: $rc $err"
doc post '{"type": 11, '
[ $rc -eq 2 ] || fail "bad JSON gave $rc"
for bad in "doc" "doc publish" "doc save a b"; do
  $cli $bad "${db[@]}" </dev/null >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done

# The kind: only the documented numbers, given as numbers; anything else
# exits 2 with the list of kinds.
for type in '"21"' 21.5 63 99 null; do
  doc post '{"type": '"$type"', "date": "2030-01-05", "warehouse": "01", "lines": ['"$(line 1 1)"']}'
  [ $rc -eq 2 ] && [[ "$err" == "JSON 有误: type 应为单据类型之一: 0 物品初始, 11 采购入库单,"*"62 报溢单"*"KP-C"*"，而不是"* ]] \
    || fail "type $type: $rc $err"
done
doc post '{"date": "2030-01-05", "warehouse": "01", "lines": ['"$(line 1 1)"']}'
[ $rc -eq 2 ] && [[ "$err" == "JSON 有误: 缺少 type，应为单据类型之一: 0 物品初始,"* ]] || fail "missing type: $rc $err"

# Every field is read as the format gives it, and a bad one is named with its line.
receipt_with() { printf '{"type": 11, "party": "G001", "warehouse": "01", %s}' "$1"; }
second_line() { printf '"date": "2030-01-05", "lines": [%s, %s]' "$(line 1 1)" "$1"; }
while IFS='|' read -r header_part line_part expected; do
  doc save "$(receipt_with "${header_part:-$(second_line "$line_part")}")"
  [ $rc -eq 2 ] && [ "$err" = "JSON 有误: $expected" ] || fail "[$header_part $line_part]: $rc $err"
done <<'CASES'
"date": "2024-02-30"||date 应为存在的日期 YYYY-MM-DD，而不是文本 "2024-02-30"
"date": "2024/03/05"||date 应为存在的日期 YYYY-MM-DD，而不是文本 "2024/03/05"
"date": "2030-01-05", "paid": -10||paid 应为不小于 0 的数，而不是数 -10
"date": "2030-01-05", "discountAmount": "5"||discountAmount 应为数，而不是文本 "5"
"date": "2030-01-05", "remark": 7||remark 应为文本，而不是数 7
"date": "2030-01-05", "lines": 1||lines 应为数组，而不是数 1
"date": "2030-01-05", "qty": 1||qty 不认识，可用的键: id, type, number, date, party, warehouse, paid, discountAmount, account, remark, maker, lines
|{"item": "010101", "quantity": "3", "price": 1}|第 2 行的 quantity 应为数，而不是文本 "3"
|{"item": "010101", "quantity": -5, "price": 1}|第 2 行的 quantity 应为不小于 0 的数，而不是数 -5
|{"item": "010101", "price": 1}|缺少 第 2 行的 quantity，应为不小于 0 的数
|{"item": "010101", "quantity": 1, "price": 1, "discount": -1}|第 2 行的 discount 应为大于 0 的数，而不是数 -1
|{"item": "010101", "quantity": 1, "price": 1, "cost": 1}|第 2 行的 cost 应为空(成本价由单据得出：采购入库为不含税单价，采购退货和其他入库为单价，其余过账时按移动平均)，而不是数 1
|{"item": "010101", "quantity": 1, "price": 1, "priceExTax": 1}|第 2 行的 priceExTax 应为空(已给出含税单价 price，两者只给一个)，而不是数 1
|{"item": "010101", "quantity": 1, "price": 1, "float": 5}|第 2 行的 float 不认识，可用的键: item, quantity, price, priceExTax, taxRate, warehouse, batch, remark, orderLine, deliveryLine, discount, amount
|{"item": "", "quantity": 1}|第 2 行的 item 应为编号(文本)，而不是文本 ""
|{"item": "010101", "quantity": 1, "orderLine": 1.5}|第 2 行的 orderLine 应为整数，而不是数 1.5
|{"item": "010101", "quantity": 1, "deliveryLine": 3}|第 2 行的 deliveryLine 应为空(只有销售退货单 22 的行退自销售明细)，而不是数 3
|5|第 2 行应为对象，而不是数 5
CASES
# Sales lines are typed as the sales grids take them: a float in percent on
# the price, no discount factor, no amount of their own.
while IFS='|' read -r line_part expected; do
  doc save '{"type": 21, "party": "K001", "warehouse": "01", "date": "2030-01-05", "lines": ['"$line_part"']}'
  [ $rc -eq 2 ] && [ "$err" = "JSON 有误: $expected" ] || fail "[21 $line_part]: $rc $err"
done <<'CASES'
{"item": "010101", "quantity": 1, "price": 1, "discount": 0.9}|第 1 行的 discount 应为空(销售单据没有折扣率，给出浮动 float，百分数)，而不是数 0.9
{"item": "010101", "quantity": 1, "price": 1, "amount": 5}|第 1 行的 amount 应为空(销售单据的金额是数量×含税单价，不能另外指定)，而不是数 5
{"item": "010101", "quantity": 1, "price": 1, "float": -100}|第 1 行的 float 应为大于 -100 的百分数，而不是数 -100
{"item": "010101", "quantity": 1, "priceExTax": 1, "float": 5}|第 1 行的 float 应为空(浮动作用于单价 price，不含税单价 priceExTax 不带浮动)，而不是数 5
CASES

doc post '[1, 2]'
[ $rc -eq 2 ] && [ "$err" = "JSON 有误: 单据应为一个 JSON 对象 {…}，而不是数组" ] || fail "an array: $rc $err"
doc post '{"type": 11, '
[ $rc -eq 2 ] && [[ "$err" == "JSON 有误: 第 "*" 个字符处: "* ]] || fail "broken JSON: $rc $err"

# What the company's data refuses exits 1: a category, unknown codes, values
# beyond their columns (the entity layer's texts, the same on both backends).
while IFS='|' read -r line_part expected; do
  doc post "$(receipt_with "$(second_line "$line_part")")"
  [ $rc -eq 1 ] && [ "$err" = "$expected" ] || fail "[$line_part]: $rc $err"
done <<'CASES'
{"item": "0101", "quantity": 1, "price": 1}|错误:物品 0101 是类别(有下级物品)，不能用在单据上
{"item": "010101", "quantity": 1, "price": 1, "warehouse": "99"}|错误:仓库 99 不存在
{"item": "010101", "quantity": 1, "orderLine": 999999}|错误:第 2 行的订单明细 999999 不存在
{"item": "010101", "quantity": 6901234567890, "price": 2}|错误:数量 × 单价 = 13802469135780 超出范围，绝对值须小于 10000000000
{"item": "010101", "quantity": 1e20, "price": 1}|错误:金额 的值 1e+20 超出范围，绝对值须小于 100000000000000
{"item": "010101", "quantity": 1, "price": 1, "taxRate": 100}|错误:税率 须在 0 到 100 之间(不含 100)，而不是 100
{"item": "010101", "quantity": 1, "price": 1, "batch": "123456789012345678901"}|错误:批号 最多 20 个字符，现有 21 个
{"item": "010101", "quantity": 1, "price": 1, "remark": "a\u0000b"}|错误:备注 不能含有空字符(NUL)
CASES

# Each line is checked as a posted line, in grid order: the first line's
# missing warehouse before the second's price, which its cost (0) would give.
doc post '{"type": 23, "date": "2030-01-05", "lines": [{"item": "010101", "quantity": 1, "price": 1},
           {"item": "010102", "quantity": 1, "warehouse": "01"}]}'
[ $rc -eq 1 ] && [ "$err" = "错误:仓库代号不能为空" ] || fail "an earlier line without a warehouse: $rc $err"

# A number is compared with the others only once it is a text the column
# holds: a NUL in it is refused by name on both backends, not by the driver.
doc save '{"type": 11, "number": "N\u0000", "date": "2030-01-05", "party": "G001", "warehouse": "01", "lines": ['"$(line 1 1)"']}'
[ $rc -eq 1 ] && [[ "$err" == 错误:单据编号*空字符* ]] || fail "a number with a NUL: $rc $err"

# Refusals use up no numbers: after 50 refused deliveries the next good one
# takes the serial right after the last good one.
doc post '{"type": 11, "date": "2030-01-06", "party": "G001", "warehouse": "01", "lines": ['"$(line 10 2.26)"']}'
[ $rc -eq 0 ] || fail "a receipt for the deliveries gave $rc: $err"
good_delivery='{"type": 21, "date": "2030-01-06", "party": "K001", "warehouse": "01", "lines": ['"$(line 1 20)"']}'
doc post "$good_delivery"
[ $rc -eq 0 ] || fail "a good delivery gave $rc: $err"
first="${out#* }"
refusals=('['"$(line 100000 20)"']' '[{"item": "NO-SUCH", "quantity": 1}]' '[{"item": "010101", "quantity": 1, "price": 1, "taxRate": 100}]')
for i in $(seq 0 49); do
  doc post '{"type": 21, "date": "2030-01-06", "party": "K001", "warehouse": "01", "lines": '"${refusals[$((i % 3))]}"'}'
  [ $rc -eq 1 ] || fail "refused delivery $i gave $rc: $out $err"
done
doc post "$good_delivery"
[ $rc -eq 0 ] || fail "the good delivery after the refusals gave $rc: $err"
expected="$(printf '%s%03d' "${first%???}" $((10#${first: -3} + 1)))"
[ "${out#* }" = "$expected" ] || fail "after 50 refusals the number is ${out#* }, expected $expected (before: $first)"
}

suite
"$cli" --help | grep -q "doc" || fail "--help does not list doc"
# doc --help names the cells a stock line's keys are typed into.
help="$("$cli" doc --help)" || fail "doc --help gave $?"
for key in quantity taxRate discount float price priceExTax amount; do
  [[ "$help" == *"$key "* ]] || fail "doc --help does not name $key"
done

if [ -n "${CANGSHU_TEST_PG:-}" ] && command -v psql >/dev/null; then
  backend="postgresql"
  pgdb="cs_cli_doc_$$"
  psql -q "$CANGSHU_TEST_PG" -c "create database $pgdb" >/dev/null || fail "cannot create $pgdb"
  db=(--db "${CANGSHU_TEST_PG%/*}/$pgdb")
  suite
fi
echo "cli_doc: ok"
