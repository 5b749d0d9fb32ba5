#!/usr/bin/env bash
# cangshu-cli capital and lunar: exact texts, and status 2 for bad input;
# every command's --help; standard error holds the program's messages only.
# Usage: cli_texts.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }
expect() { # expected-output command...
  local want="$1"; shift
  local got; got="$("$cli" "$@")" || fail "$* exited $?"
  [ "$got" == "$want" ] || fail "$* printed '$got', expected '$want'"
}
expect "壹仟贰佰零肆元零陆分" capital 1204.06
expect "壹亿零贰拾万零叁佰元肆角整" capital 100200300.4
expect "整" capital 0
expect "二O二四 甲辰 龙年 正月初一   春节" lunar 2024-02-10
expect "二O二三 癸卯 兔年 十二月三十  除夕" lunar 2024-02-09
for bad in "capital -1" "capital abc" "capital" "lunar 2024-13-01" "lunar" "lunar 1900-12-31"; do
  $cli $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
"$cli" capital 1000000000000 >/dev/null 2>&1; [ $? -eq 1 ] || fail "an amount of 10^12 was not refused"

# Every command the list names explains itself: its usage, status 0, nothing on stderr.
commands="$("$cli" --help | sed -n 's/^  \([a-z]\+\) .*/\1/p')"
grep -qw stocktake <<<"$commands" || fail "--help lists no stocktake: $commands"
for c in $commands; do
  got="$("$cli" "$c" --help 2>"$home/err")"; rc=$?
  [ $rc -eq 0 ] && [ ! -s "$home/err" ] && grep -q "^用法: cangshu-cli $c " <<<"$got" \
    || fail "$c --help: status $rc, printed '$got', stderr '$(cat "$home/err")'"
done
"$cli" doc save --help >/dev/null 2>&1 || fail "--help after an action gave $?"

# Refusals name the field or the file as the user gave it, never a table,
# a column or a library's English line. HOME stands for the scratch home.
"$cli" demo >/dev/null || fail "demo exited $?"
mkdir "$home/folder"
"$cli" stocktake generate 2030-01-01 >/dev/null || fail "a count sheet for the import gave $?"
while IFS='|' read -r args json want; do
  want="${want//HOME/$home}"
  eval "set -- ${args//HOME/$home}"
  printf '%s' "$json" | "$cli" "$@" >/dev/null 2>"$home/err"; rc=$?
  [ $rc -eq 1 ] && [ "$(cat "$home/err")" = "$want" ] || fail "$args $json: $rc $(cat "$home/err") (wanted $want)"
done <<'CASES'
doc save|{"type": "KP-X", "date": "2030-01-05", "party": "K001", "lines": [{"sourceLine": 999999, "quantity": 1, "price": 1}]}|错误:第 1 行的来源单据明细 sourceLine 999999 不存在
doc save|{"type": "KP-X", "date": "2030-01-05", "party": "K001", "remark": "a\u0000b", "lines": [{"item": "010101", "quantity": 1, "price": 1}]}|错误:备注 不能含有空字符(NUL)
doc save|{"type": 1, "date": "2030-01-02", "dueDate": "2030-01-10", "party": "K001", "lines": [{"item": "010101", "quantity": 90000000000000, "price": 2}]}|错误:金额 的值 180000000000000 超出范围，绝对值须小于 100000000000000
doc save|{"type": 21, "date": "2030-01-02", "party": "K01", "warehouse": "01", "lines": [{"item": "010101", "quantity": 1, "price": 1}]}|错误:单位 K01 是类别(有下级单位)，不能用在单据上
doc save HOME/folder||错误:HOME/folder 是文件夹，应为 JSON 文件
report 库存状况 --xlsx HOME/folder||错误:HOME/folder 是文件夹，请给出文件名
report 库存状况 --xlsx HOME/none/stock.xlsx||错误:文件夹 HOME/none 不存在
stocktake import 2030-01-01 01 HOME/folder||错误:HOME/folder 是文件夹，应为表格文件(.xlsx、.xls 或 .csv)
CASES

# Run where no session set XDG_RUNTIME_DIR (cron, ssh): Qt's complaint stays off stderr.
env -u XDG_RUNTIME_DIR "$cli" report 库存状况 --pdf "$home/stock.pdf" >/dev/null 2>"$home/err" || fail "report without XDG_RUNTIME_DIR exited $?"
! grep -q 'QStandardPaths\|XDG_RUNTIME_DIR' "$home/err" || fail "Qt's warning reached stderr: $(cat "$home/err")"
echo "cli texts: all checks passed"
