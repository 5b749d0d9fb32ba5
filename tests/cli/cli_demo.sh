#!/usr/bin/env bash
# cangshu-cli demo: fills a new company and says what it made, refuses a
# company that holds data (status 1), and bad input with status 2.
# Usage: cli_demo.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

out="$("$cli" demo)" || fail "demo exited $?"
[ -f "$home/company.db" ] || fail "no company.db in the data directory"
for want in "仓库 3 个" "物品 60 个" "客户 20 家，供应商 10 家" "关闭单位联动" "管理员 / 00 / admin" "王小明 / 01 / 1234"; do
  [[ "$out" == *"$want"* ]] || fail "demo output lacks '$want': $out"
done

# A company with data is refused and named; init still upgrades it.
"$cli" demo >"$home/out" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "second demo gave status $rc"
[ ! -s "$home/out" ] || fail "refused demo printed a summary: $(cat "$home/out")"
grep -q "已有数据" "$home/err" || fail "refusal message: $(cat "$home/err")"
grep -q "company.db" "$home/err" || fail "refusal does not name the database: $(cat "$home/err")"
"$cli" init >/dev/null || fail "init on the demo company failed"
# The company carries its posted history (the core tests check what it holds).
if command -v sqlite3 >/dev/null; then
  posted="$(sqlite3 "$home/company.db" "select count(*) from dbjl where sh = 1")"
  [ "${posted:-0}" -gt 0 ] || fail "the demo company has no posted documents"
fi

"$cli" demo --db "sqlite:$home/other.db" | grep -q "物品 60 个" || fail "demo --db sqlite failed"

"$cli" --help | grep -q "demo" || fail "--help does not list demo"
for bad in "demo extra" "demo --db" "demo --db mysql://x/y"; do
  $cli $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
"$cli" demo --db "postgresql://nobody@127.0.0.1:1/shop" 2>/dev/null; rc=$?
[ $rc -eq 1 ] || fail "unreachable server gave status $rc"

# On PostgreSQL only in a database of its own: the server's default database
# is shared with other tests.
if [ -n "${CANGSHU_TEST_PG:-}" ]; then
  if command -v psql >/dev/null; then
    db="cs_cli_demo_$$"
    url="${CANGSHU_TEST_PG%/*}/$db"
    psql -q "$CANGSHU_TEST_PG" -c "create database $db" >/dev/null || fail "cannot create $db"
    "$cli" demo --db "$url" | grep -q "物品 60 个"; ok=$?
    "$cli" demo --db "$url" >/dev/null 2>&1; rc=$?
    psql -q "$CANGSHU_TEST_PG" -c "drop database $db" >/dev/null
    [ $ok -eq 0 ] || fail "demo on PostgreSQL failed"
    [ $rc -eq 1 ] || fail "second demo on PostgreSQL gave status $rc"
  else
    echo "psql not found: PostgreSQL part skipped"
  fi
fi
echo "cli demo: all checks passed"
