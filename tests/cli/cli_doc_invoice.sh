#!/usr/bin/env bash
# cangshu-cli doc with invoices ("type": "KP-X" / "KP-C"): a delivery billed
# in two parts, over-invoicing refused with nothing written, bad fields
# refused by name, an invoice deleted by its number.
# Usage: cli_doc_invoice.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" demo >/dev/null || fail "demo exited $?"

doc() {
  printf '%s' "$2" | "$cli" doc "$1" >"$home/out" 2>"$home/err"; rc=$?
  out="$(cat "$home/out")"; err="$(cat "$home/err")"
}
bill() { printf '{"type": "KP-X", "date": "2030-01-05", "party": "K001", "lines": [{"source": "T-OUT", "item": "010101", "quantity": %s, "price": 20, "taxRate": 13}]}' "$1"; }

doc post '{"type": 11, "number": "T-IN", "date": "2030-01-02", "party": "G001", "warehouse": "01",
           "lines": [{"item": "010101", "quantity": 100, "price": 2.26, "taxRate": 13}]}'
[ $rc -eq 0 ] || fail "posting a receipt gave $rc: $err"
doc post '{"type": 21, "number": "T-OUT", "date": "2030-01-03", "party": "K001", "warehouse": "01",
           "lines": [{"item": "010101", "quantity": 10, "price": 20, "taxRate": 13}]}'
[ $rc -eq 0 ] || fail "posting a delivery gave $rc: $err"

doc save "$(bill 4)"
[ $rc -eq 0 ] && [[ "$out" =~ ^[0-9]+\ KP[0-9]+$ ]] || fail "first invoice: $rc $out $err"
first_number="${out#* }"
doc save "$(bill 7)"
[ $rc -eq 1 ] && [ "$err" = "错误:开票数量 7 超过了来源单据 T-OUT 的未开票数量 6" ] || fail "over-invoicing: $rc $err"
# Every field is read by the typed reader: a key an invoice does not have, a
# value of the wrong JSON type or a day that does not exist exits 2 naming
# it, and nothing is written, not even a number (the next invoice below
# takes the serial after the first).
kinds='0 物品初始, 11 采购入库单, 12 采购退货单, 13 其他入库单, 21 销售出库单, 22 销售退货单, 23 其他出库单, 61 报损单, 62 报溢单, 31 收款单, 32 付款单, 33 提现或转账, "KP-X" 销售开票, "KP-C" 采购开票, 1 销售订单, 2 采购订单'
while IFS='|' read -r action json want; do
  doc "$action" "$json"
  [ $rc -eq 2 ] && [ "$err" = "JSON 有误: ${want/KINDS/$kinds}" ] && [ -z "$out" ] || fail "$json: $rc $out $err (wanted $want)"
done <<'CASES'
save|{"type": "KP-Y", "party": "K001", "date": "2030-01-05"}|type 应为单据类型之一: KINDS，而不是文本 "KP-Y"
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "remakr": "x", "lines": []}|remakr 不认识，可用的键: id, type, number, date, party, remark, lines
save|{"type": "KP-X", "id": "17", "party": "K001", "date": "2030-01-05", "lines": []}|id 应为整数，而不是文本 "17"
save|{"type": "KP-X", "party": "K001", "date": "2030-02-30", "lines": []}|date 应为存在的日期 YYYY-MM-DD，而不是文本 "2030-02-30"
save|{"type": "KP-X", "party": "K001", "lines": []}|缺少 date，应为存在的日期 YYYY-MM-DD
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "number": 5, "lines": []}|number 应为文本，而不是数 5
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": {"item": "010101"}}|lines 应为数组，而不是对象
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"item": "010101", "qty": 1, "price": 1}]}|第 1 行的 qty 不认识，可用的键: item, source, sourceLine, quantity, price, taxRate, amount, remark
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"item": "010101", "quantity": "3", "price": 1}]}|第 1 行的 quantity 应为数，而不是文本 "3"
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"sourceLine": "5", "quantity": 1, "price": 1}]}|第 1 行的 sourceLine 应为整数，而不是文本 "5"
save|{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"item": "010101", "quantity": 1, "price": 1, "amount": 5}]}|第 1 行的 amount 应为空(销售开票的开票金额是数量×单价，不能另外指定)，而不是数 5
save|{"type": "KP-C", "party": "G001", "date": "2030-01-05", "lines": [{"item": "010101", "quantity": 1, "taxRate": null}]}|第 1 行的 taxRate 应为数，而不是null
delete|{"type": "KP-X", "id": "17"}|id 应为整数，而不是文本 "17"
delete|{"type": "KP-X"}|缺少 id，应为开票单的 ID，或给出 number
CASES

doc save "$(bill 6)"
[ $rc -eq 0 ] || fail "the rest: $rc $err"
second_number="${out#* }"
[ "$second_number" != "$first_number" ] || fail "both invoices numbered $first_number"
# The refusal took no number: the second follows the first.
[ "${second_number: -3}" = "002" ] || fail "a refused invoice used a number: $second_number"

doc unpost "{\"type\": \"KP-X\", \"number\": \"$second_number\"}"
[ $rc -eq 1 ] && [[ "$err" == 错误:开票单没有审核状态* ]] || fail "unposting an invoice: $rc $err"
doc delete "{\"type\": \"KP-X\", \"number\": \"$second_number\"}"
[ $rc -eq 0 ] || fail "deleting the invoice: $rc $err"
doc save "$(bill 6)"
[ $rc -eq 0 ] || fail "the quantity came back with the delete: $rc $err"

# A purchase invoice with its amount as typed: 113 for 10 at 13 %.
doc save '{"type": "KP-C", "date": "2030-01-05", "party": "G001", "remark": "进项",
           "lines": [{"source": "T-IN", "item": "010101", "quantity": 10, "taxRate": 13, "amount": 113}]}'
[ $rc -eq 0 ] || fail "purchase invoice: $rc $err"

for bad in \
  '{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"item": "010101", "quantity": 0, "price": 1}]}|开票数量不能为零' \
  '{"type": "KP-X", "party": "K001", "date": "2030-01-05", "lines": [{"sourceLine": 999999, "quantity": 1, "price": 1}]}|第 1 行的来源单据明细 sourceLine 999999 不存在' \
  '{"type": "KP-X", "party": "NO-SUCH", "date": "2030-01-05", "lines": []}|单位 NO-SUCH 不存在'; do
  doc save "${bad%%|*}"
  [ $rc -eq 1 ] && [ "$err" = "错误:${bad#*|}" ] || fail "expected ${bad#*|}: $rc $err"
done
# An invoiced delivery is neither unposted nor deleted. An invoice saved
# again by its ID keeps its number and its kind; another's number, a
# category as party and a tax rate outside 0 to 100 are refused.
for action in delete unpost; do
  doc "$action" '{"number": "T-OUT"}'
  [ $rc -eq 1 ] && [ "$err" = "错误:已经有开票单据发生了，故不能反审" ] || fail "$action of an invoiced delivery: $rc $err"
done
free() { printf '{"type": "%s", %s"date": "2030-01-06", "party": "%s", "lines": [{"item": "010101", "quantity": 1, "price": 5%s}]}' "$@"; }
doc save "$(free KP-X '' K001 '')"
[ $rc -eq 0 ] || fail "a free invoice: $rc $err"
read -r invoice invoice_number <<<"$out"
doc save "$(free KP-X "\"id\": $invoice, " K001 '')"
[ $rc -eq 0 ] && [ "$out" = "$invoice $invoice_number" ] || fail "saving the invoice again by its ID: $rc $out $err"
while IFS='|' read -r kind head party rate want; do
  doc save "$(free "$kind" "$head" "$party" "$rate")"
  [ $rc -eq 1 ] && [ "$err" = "错误:$want" ] || fail "[$kind $head $party $rate]: $rc $err (wanted $want)"
done <<CASES
KP-C|"id": $invoice, |K001||单据类型不能更改
KP-X|"number": "$first_number", |K001||单据编号 $first_number 已经存在，不能保存
KP-X||K01||单位 K01 是类别(有下级单位)，不能用在单据上
KP-X||K001|, "taxRate": 100|税率(%)须在 0 到 100 之间(不含 100)
KP-X||K001|, "taxRate": -13|税率(%)须在 0 到 100 之间(不含 100)
CASES
echo "cli_doc_invoice: ok"
