#!/usr/bin/env bash
# cangshu-cli with the other stock documents: other receipts (13) with and
# without a price, other issues (23), loss (61) and overflow (62) reports
# through "doc", opening stock through "opening", and a stock-take counted
# from a spreadsheet and adjusted through "stocktake".
# Usage: cli_stock_docs.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || { echo "cli_stock_docs: skipped (no sqlite3 to read the results)"; exit 0; }

"$cli" demo >/dev/null || fail "demo exited $?"
db="$home/company.db"
q() { sqlite3 "$db" "$1"; }
run() { "$@" >"$home/out" 2>"$home/err"; rc=$?; out="$(cat "$home/out")"; err="$(cat "$home/err")"; }
doc() { printf '%s' "$2" >"$home/in.json"; run "$cli" doc "$1" "$home/in.json"; }
today="$(date +%F)"
stock() { q "select coalesce(sum(sub_wpsl * sub_fg), 0) from dbjlsub where sub_sh = 1 and sub_wpid = (select ID from jc_wpinfo where WP_NO = '$1') and sub_ckid = (select ID from jc_ckinfo where CK_NO = '$2')"; }
num() { awk -v a="$1" -v b="$2" 'BEGIN { exit !((a - b) < 0.00005 && (b - a) < 0.00005) }'; }

# Each kind posts, moves stock its way and writes no party ledger row. With
# zero prices allowed (option 6) the engine prices unpriced lines at the average.
q "update sys_xtcs set value1 = 1 where ID = 6"
before="$(stock 010101 02)"
for kindCase in "13 5 3 1" "13 4 0 1" "23 2 0 -1" "61 1 0 -1" "62 3 2 1"; do
  set -- $kindCase
  doc post "{\"type\": $1, \"number\": \"auto\", \"date\": \"$today\", \"warehouse\": \"02\",
            \"lines\": [{\"item\": \"010101\", \"quantity\": $2, \"price\": $3}]}"
  [ $rc -eq 0 ] || fail "type $1 gave $rc: $err"
  id="${out%% *}"
  [ "$(q "select sh || '/' || DJLX from dbjl where ID = $id")" = "1/$1" ] || fail "type $1 is not posted"
  before="$(awk -v s="$before" -v n="$2" -v d="$4" 'BEGIN { print s + n * d }')"
  num "$(stock 010101 02)" "$before" || fail "stock after type $1: $(stock 010101 02), expected $before"
  [ "$1 $3" = "13 0" ] && unpriced="$id"
done
[ "$(q "select count(*) from zw_zwjl where DJLX in (13, 23, 61, 62)")" = 0 ] || fail "other documents wrote the party ledger"
# An other receipt without a price takes the moving average as cost, price and amount.
[ "$(q "select sub_cbj > 0 and sub_cbj = sub_wpdj and abs(sub_wpje - 4 * sub_wpdj) < 0.0001 from dbjlsub where sub_id = $unpriced")" = 1 ] ||
  fail "unpriced receipt: $(q "select sub_cbj, sub_wpdj, sub_wpje from dbjlsub where sub_id = $unpriced")"

# Opening stock: entered, entered again into the same line, refused when bad.
run "$cli" opening 01 010102 10 2.5
[ $rc -eq 0 ] || fail "opening stock gave $rc: $err"
line="${out%% *}"
run "$cli" opening 01 010102 12 2.5
[ $rc -eq 0 ] && [ "${out%% *}" = "$line" ] || fail "entering again: $rc $out $err"
[ "$(q "select sub_wpsl || '/' || sub_wpje || '/' || sub_sh from dbjlsub where autoid = $line")" = "12/30/1" ] ||
  fail "opening line: $(q "select sub_wpsl, sub_wpje, sub_sh from dbjlsub where autoid = $line")"
run "$cli" opening 01 010103 1 1
[ "$(q "select count(*) from dbjlsub s join dbjl d on d.ID = s.sub_id where d.DJLX = 0 and d.ckid = (select ID from jc_ckinfo where CK_NO = '01')")" = 2 ] ||
  fail "a second item of the warehouse's opening stock"
# "doc post" with type 0 enters each line into its warehouse's opening document.
doc post "{\"type\": 0, \"date\": \"$today\", \"warehouse\": \"01\", \"lines\": [{\"item\": \"010103\", \"quantity\": 2, \"price\": 3}]}"
[ $rc -eq 0 ] || fail "doc post type 0 gave $rc: $err"
[ "${out%% *}" = "$(q "select sub_id from dbjlsub where autoid = $line")" ] || fail "type 0 made another opening document: $out"
run "$cli" opening 01 010102 -1 2
[ $rc -eq 2 ] && [[ "$err" == 库存数量* ]] || fail "negative opening quantity: $rc $err"
run "$cli" opening 01 NOPE 1 1
[ $rc -eq 1 ] && [ "$err" = "错误:物品 NOPE 不存在" ] || fail "unknown item: $rc $err"

# Stock-take: generate once, import counts, adjust into posted loss and overflow reports.
run "$cli" stocktake generate "$today"
[ $rc -eq 0 ] && [[ "$out" == "生成盘点档 $today："*" 行" ]] || fail "generate: $rc $out $err"
run "$cli" stocktake generate "$today"
[ $rc -eq 1 ] && [ "$err" = "已经生成盘点档" ] || fail "generating twice: $rc $err"
run "$cli" stocktake generate 2024-02-30
[ $rc -eq 2 ] || fail "an impossible date gave $rc"

book() { q "select kcsl from CK_PDDA where djrq = '$today' and ckid = (select ID from jc_ckinfo where CK_NO = '02') and wpid = (select ID from jc_wpinfo where WP_NO = '$1')"; }
printf '物品编号,盘点数量,批号\n010101,1,\nNOPE,1,\n010102,x,\n' >"$home/bad.csv"
run "$cli" stocktake import "$today" 02 "$home/bad.csv"
[ $rc -eq 1 ] && [[ "$err" == *"第 3 行："*"第 4 行："* ]] || fail "bad import: $rc $err"
[ "$(q "select count(*) from CK_PDDA where cl <> 0")" = 0 ] || fail "a refused import wrote counts"

short="$(awk -v b="$(book 010101)" 'BEGIN { print b - 2 }')"
over="$(awk -v b="$(book 010102)" 'BEGIN { print b + 3 }')"
printf '物品编号,盘点数量\n010101,%s\n010102,%s\n' "$short" "$over" >"$home/counts.csv"
run "$cli" stocktake import "$today" 02 "$home/counts.csv"
[ $rc -eq 0 ] && [ "$out" = "读取 2 行（跳过表头），导入 2 行" ] || fail "import: $rc $out $err"
s1="$(stock 010101 02)"; s2="$(stock 010102 02)"
reports() { q "select count(*) from dbjl where DJLX in (61, 62) and sh = 1"; }
docs="$(reports)"
run "$cli" stocktake adjust "$today" 02
[ $rc -eq 0 ] && [[ "$out" == "生成成功!!! 报损单 "*"（1 行）；报溢单 "*"（1 行）" ]] || fail "adjust: $rc $out $err"
num "$(stock 010101 02)" "$(awk -v s="$s1" 'BEGIN { print s - 2 }')" || fail "loss not posted: $(stock 010101 02)"
num "$(stock 010102 02)" "$(awk -v s="$s2" 'BEGIN { print s + 3 }')" || fail "overflow not posted: $(stock 010102 02)"
[ "$(reports)" -eq $((docs + 2)) ] || fail "adjustment documents: $(reports), expected $((docs + 2))"
for num_ in $(q "select djbh from dbjl where DJLX in (61, 62) order by ID desc limit 2"); do
  [[ "$out" == *"$num_"* ]] || fail "the answer does not name $num_: $out"
done
# A warehouse is adjusted once: again, or counts imported afterwards, are refused and post nothing.
adjusted="错误:$today 盘点档中仓库 $(q "select ck_mc from jc_ckinfo where CK_NO = '02'") 已调整库存（已生成报损、报溢单），不能再"
run "$cli" stocktake adjust "$today" 02
[ $rc -eq 1 ] && [ "$err" = "${adjusted}调整库存" ] && [ -z "$out" ] || fail "adjusting twice: $rc $out $err"
run "$cli" stocktake import "$today" 02 "$home/counts.csv"
[ $rc -eq 1 ] && [ "$err" = "${adjusted}导入盘点数量" ] || fail "importing after adjusting: $rc $err"
[ "$(reports)" -eq $((docs + 2)) ] || fail "a refused adjustment posted: $(reports)"
num "$(stock 010101 02)" "$(awk -v s="$s1" 'BEGIN { print s - 2 }')" || fail "stock moved again: $(stock 010101 02)"
run "$cli" stocktake adjust 2030-01-01 02
[ $rc -eq 1 ] && [ "$err" = "错误:2030-01-01 没有盘点档" ] || fail "adjusting a date without a sheet: $rc $out $err"
run "$cli" stocktake adjust "$today" 99
[ $rc -eq 1 ] && [ "$err" = "错误:仓库 99 不存在" ] || fail "unknown warehouse: $rc $err"
for bad in "stocktake" "stocktake count $today" "stocktake adjust $today"; do
  $cli $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
echo "cli_stock_docs: ok"
