#!/usr/bin/env bash
# cangshu-cli doc with receipts, payments and transfers: a receipt lowers the
# customer's balance by its amount and unposting restores it; refusals print
# their text, exit 1 and write nothing.
# Usage: cli_doc_money.sh PATH-TO-cangshu-cli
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
same() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 == b + 0) }'; }

doc save '{"type": 31, "number": "T-SK", "date": "2030-01-02", "party": "K001", "lines": [{"account": "工商银行", "amount": 300}]}'
[ $rc -eq 0 ] || fail "saving a receipt gave $rc: $err"
read -r id number before <<<"$out"
[ "$number" = "T-SK" ] || fail "receipt output: $out"

doc post "{\"id\": $id, \"type\": 31, \"number\": \"T-SK\", \"date\": \"2030-01-02\", \"party\": \"K001\",
           \"lines\": [{\"account\": \"工商银行\", \"amount\": 300}]}"
[ $rc -eq 0 ] || fail "posting the receipt gave $rc: $err"
read -r _ _ after <<<"$out"
same "$after" "$(awk -v b="$before" 'BEGIN { print b - 300 }')" || fail "balance after the receipt: $before -> $after"

doc post "{\"id\": $id, \"type\": 31, \"number\": \"T-SK\", \"date\": \"2030-01-02\", \"party\": \"K001\",
           \"lines\": [{\"account\": \"工商银行\", \"amount\": 300}]}"
[ $rc -eq 1 ] && [ "$err" = "错误:此单已经审核!!!" ] || fail "saving a posted receipt: $rc $err"
doc unpost '{"type": 31, "number": "T-SK"}'
[ $rc -eq 0 ] || fail "unposting gave $rc: $err"
read -r _ _ restored <<<"$out"
same "$restored" "$before" || fail "unposting did not restore the balance: $before -> $restored"
doc delete '{"type": 31, "number": "T-SK"}'
[ $rc -eq 0 ] || fail "deleting gave $rc: $err"

# A receipt's discount reaches its row: posting credits the customer with
# the lines and the discount, as a payment's does the supplier.
receipt() { printf '{"type": 31, "date": "2030-01-03", "party": "K001", %s"lines": [{"account": "工商银行", "amount": 100}]}' "$1"; }
doc save "$(receipt '"discountAmount": 5, ')"
[ $rc -eq 0 ] || fail "saving a receipt with a discount gave $rc: $err"
read -r discounted first unposted <<<"$out"
doc post "$(receipt "\"id\": $discounted, \"number\": \"$first\", \"discountAmount\": 5, ")"
[ $rc -eq 0 ] || fail "posting the receipt with a discount gave $rc: $err"
read -r _ _ posted <<<"$out"
same "$posted" "$(awk -v b="$unposted" 'BEGIN { print b - 105 }')" || fail "the receipt's discount was dropped: $unposted -> $posted"

# Every field is read by the typed reader: a key the kind does not have, a
# value of the wrong JSON type or a day that does not exist exits 2 naming
# it, and nothing is written, not even a number.
while IFS='|' read -r action json want; do
  doc "$action" "$json"
  [ $rc -eq 2 ] && [ "$err" = "JSON 有误: $want" ] && [ -z "$out" ] || fail "$json: $rc $out $err (wanted $want)"
done <<'CASES'
save|{"type": 31, "date": "2030-01-03", "party": "K001", "remakr": "x", "lines": []}|remakr 不认识，可用的键: id, type, number, date, party, remark, maker, receiptType, advance, discountAmount, lines
save|{"type": 31, "id": "17", "date": "2030-01-03", "party": "K001", "lines": []}|id 应为整数，而不是文本 "17"
save|{"type": 31, "date": "2030-01-03", "party": "K001", "advance": "yes", "lines": []}|advance 应为布尔值(true 或 false)，而不是文本 "yes"
save|{"type": 31, "date": "2030-01-03", "party": "K001", "discountAmount": "5", "lines": []}|discountAmount 应为数，而不是文本 "5"
post|{"type": 31, "date": "2030-01-03", "party": "K001", "lines": [{"account": "工商银行", "amount": "abc"}]}|第 1 行的 amount 应为数，而不是文本 "abc"
post|{"type": 31, "date": "2030-01-03", "party": "K001", "lines": [{"acount": "工商银行", "amount": 5}]}|第 1 行的 acount 不认识，可用的键: account, amount, remark
post|{"type": 31, "date": "2030-01-03", "party": "K001", "lines": [5]}|第 1 行应为对象，而不是数 5
post|{"type": 32, "date": "2030-02-30", "party": "G001", "lines": []}|date 应为存在的日期 YYYY-MM-DD，而不是文本 "2030-02-30"
post|{"type": 32, "party": "G001", "lines": []}|缺少 date，应为存在的日期 YYYY-MM-DD
post|{"type": 32, "date": "2030-01-03", "party": 1.5, "lines": []}|party 应为编号(文本)，而不是数 1.5
post|{"type": 32, "date": "2030-01-03", "party": "G001", "remark": 7, "lines": []}|remark 应为文本，而不是数 7
post|{"type": 33, "date": "2030-01-03", "form": "现金", "to": "工商银行", "amount": 10}|form 不认识，可用的键: id, type, number, date, from, to, amount, remark, maker
post|{"type": 33, "date": "2030-01-03", "from": "现金", "to": "工商银行", "amount": "10"}|amount 应为数，而不是文本 "10"
post|{"type": 33, "id": 0, "date": "2030-01-03", "from": "现金", "to": "工商银行", "amount": 10}|id 应为正整数，而不是数 0
delete|{"type": 31, "id": "17"}|id 应为整数，而不是文本 "17"
unpost|{"type": 33, "number": "T-TX", "remark": "x"}|remark 不认识，可用的键: id, type, number
CASES
doc save "$(receipt '')"
[ $rc -eq 0 ] || fail "a receipt after the refusals gave $rc: $err"
read -r _ next _ <<<"$out"
[ "$next" = "$(printf '%s%03d' "${first%???}" $((10#${first: -3} + 1)))" ] || fail "the refusals used a number: $first, then $next"

# Refusals: their text on stderr, status 1, nothing written.
while IFS='|' read -r json want; do
  doc post "$json"
  [ $rc -eq 1 ] && [ "$err" = "$want" ] || fail "$json: $rc $err (wanted $want)"
done <<'CASES'
{"type": 32, "date": "2030-01-02", "party": "G001", "lines": [{"account": "工商银行", "amount": -5}]}|错误:付款金额不能为负数
{"type": 31, "date": "2030-01-02", "party": "K001", "lines": [{"account": "没有的账户", "amount": 5}]}|错误:账户 没有的账户 不存在
{"type": 31, "date": "2030-01-02", "party": "K999", "lines": [{"account": "工商银行", "amount": 5}]}|错误:单位 K999 不存在
{"type": 33, "date": "2030-01-02", "from": "现金", "to": "现金", "amount": 10}|错误:收款付款账户不能一致!!!
{"type": 33, "date": "2030-01-02", "from": "现金", "to": "工商银行", "amount": 0}|错误:提现或存现不能金额不能为零!!!
CASES
doc delete '{"type": 31, "number": "T-SK"}'
[ $rc -eq 1 ] || fail "the deleted receipt is still there"

doc post '{"type": 33, "number": "T-TX", "date": "2030-01-02", "from": "现金", "to": "工商银行", "amount": 10}'
[ $rc -eq 0 ] && [[ "$out" =~ ^[0-9]+\ T-TX$ ]] || fail "posting a transfer: $rc $out $err"
doc delete '{"type": 33, "number": "T-TX"}'
[ $rc -eq 1 ] && [ "$err" = "错误:此单已经审核!!!" ] || fail "deleting a posted transfer: $rc $err"
doc unpost '{"type": 91, "number": "T-TX"}'
[ $rc -eq 0 ] || fail "unposting the transfer gave $rc: $err"
# A receipt saved again by its ID keeps its number and its kind; the number
# of another receipt or payment (or transfer, for a transfer) and a category
# as party are refused.
receipt() { printf '{"type": %s, %s"date": "2030-01-03", "party": "%s", "lines": [{"account": "工商银行", "amount": 5}]}' "$@"; }
doc save "$(receipt 31 '' K001)"
[ $rc -eq 0 ] || fail "saving a receipt without a number: $rc $err"
read -r sk sk_number _ <<<"$out"
doc save "$(receipt 31 "\"id\": $sk, " K001)"
read -r _ again _ <<<"$out"
[ $rc -eq 0 ] && [ "$again" = "$sk_number" ] || fail "saving the receipt again by its ID: $rc $out $err"
while IFS='|' read -r json want; do
  doc save "$json"
  [ $rc -eq 1 ] && [ "$err" = "错误:$want" ] || fail "$json: $rc $err (wanted $want)"
done <<CASES
$(receipt 32 "\"id\": $sk, " G001)|单据类型不能更改
$(receipt 32 "\"number\": \"$sk_number\", " G001)|单据编号 $sk_number 已经存在，不能保存
{"type": 33, "number": "T-TX", "date": "2030-01-03", "from": "现金", "to": "工商银行", "amount": 1}|单据编号 T-TX 已经存在，不能保存
$(receipt 31 '' K01)|单位 K01 是类别(有下级单位)，不能用在单据上
$(receipt 32 '' G01)|单位 G01 是类别(有下级单位)，不能用在单据上
CASES
echo "cli_doc_money: ok"
