#!/usr/bin/env bash
# cangshu-cli check: the demo company passes (status 0); a ledger row changed
# by hand and a number used twice are named with their rows (status 1) and
# the file is left as it was; usage errors give status 2, --help status 0.
# Usage: cli_check.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" demo >/dev/null || fail "demo exited $?"
out="$("$cli" check 2>&1)"; rc=$?
[ $rc -eq 0 ] || fail "check of the demo company gave status $rc: $out"
[[ "$out" == *"数据检查通过"* ]] || fail "clean check says: $out"
out2="$("$cli" check --db "sqlite:$home/company.db" 2>&1)" || fail "check --db gave status $?: $out2"

if command -v sqlite3 >/dev/null; then
  sqlite3 "$home/company.db" "update zw_zwjl set ZJJE = ZJJE + 1 where autoid = (select min(autoid) from zw_zwjl where DJLX = 21);
    update dbjl set djbh = (select djbh from dbjl where DJLX = 21 order by ID limit 1)
      where ID = (select ID from dbjl where DJLX = 21 order by ID limit 1 offset 1)"
  before="$(sha256sum "$home/company.db")"
  "$cli" check >"$home/out" 2>"$home/err"; rc=$?
  [ $rc -eq 1 ] || fail "check of a broken company gave status $rc: $(cat "$home/out" "$home/err")"
  grep -q "^\[往来账\] 销售出库单 .*zw_zwjl应为" "$home/out" || fail "the ledger fault is not named: $(cat "$home/out")"
  grep -q "^    zw_zwjl djlx=21 djid=" "$home/out" || fail "the ledger row is not named: $(cat "$home/out")"
  grep -q "^\[单据编号重复\] 销售出库单 编号 .* 被 2 张单据使用" "$home/out" || fail "the duplicate is not named: $(cat "$home/out")"
  grep -q "数据检查发现 2 处问题" "$home/out" || fail "summary: $(cat "$home/out")"
  [ "$before" = "$(sha256sum "$home/company.db")" ] || fail "check changed the company file"
fi

# Read only: a missing file is not created.
"$cli" check --db "sqlite:$home/none.db" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "missing file gave status $rc"
[ ! -e "$home/none.db" ] || fail "check created a company file"
grep -q "不存在" "$home/err" || fail "missing file message: $(cat "$home/err")"

"$cli" check --help | grep -q "用法: cangshu-cli check" || fail "check --help"
"$cli" check --help >/dev/null; rc=$?
[ $rc -eq 0 ] || fail "check --help gave status $rc"
for bad in "check extra" "check --db" "check --db mysql://x/y"; do
  $cli $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
echo "ok"
