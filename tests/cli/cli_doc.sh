#!/usr/bin/env bash
# cangshu-cli doc: documents given as JSON are saved, posted, unposted and
# deleted through the engine's commands; a refused rule prints its "错误:"
# text, exits 1 and writes nothing; bad input exits 2.
# Usage: cli_doc.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" demo >/dev/null || fail "demo exited $?"

# doc ACTION JSON: runs the command with the JSON on standard input; stdout
# in $out, stderr in $err, the status in $rc.
doc() {
  printf '%s' "$2" | "$cli" doc "$1" >"$home/out" 2>"$home/err"; rc=$?
  out="$(cat "$home/out")"; err="$(cat "$home/err")"
}
line() { printf '{"item": "010101", "quantity": %s, "price": %s, "taxRate": 13}' "$1" "$2"; }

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
  $cli $bad </dev/null >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
"$cli" --help | grep -q "doc" || fail "--help does not list doc"
echo "cli_doc: ok"
