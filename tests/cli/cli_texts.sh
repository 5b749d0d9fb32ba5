#!/usr/bin/env bash
# cangshu-cli capital and lunar: exact texts, and status 2 for bad input.
# Usage: cli_texts.sh PATH-TO-cangshu-cli
set -u
cli="$1"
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
echo "cli texts: all checks passed"
