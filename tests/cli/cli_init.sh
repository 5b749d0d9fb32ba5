#!/usr/bin/env bash
# cangshu-cli init: creates, reports the version, is idempotent, and refuses
# bad input with exit status 2. Usage: cli_init.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }

out="$("$cli" init)" || fail "init exited $?"
[[ "$out" == *"结构版本"* ]] || fail "init printed: $out"
[ -f "$home/company.db" ] || fail "no company.db in the data directory"
"$cli" init >/dev/null || fail "second init failed"
"$cli" init --db "sqlite:$home/other.db" >/dev/null || fail "init --db sqlite failed"
[ -f "$home/other.db" ] || fail "--db file not created"

"$cli" --help | grep -q "init" || fail "--help does not list init"
"$cli" frobnicate 2>/dev/null; [ $? -eq 2 ] || fail "unknown command not status 2"
"$cli" init --db "mysql://x/y" 2>/dev/null; [ $? -eq 2 ] || fail "bad URL not status 2"
"$cli" init --db 2>/dev/null; [ $? -eq 2 ] || fail "missing URL not status 2"
"$cli" init --db "postgresql://nobody@127.0.0.1:1/shop" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "unreachable server gave status $rc"
grep -q "127.0.0.1:1/shop" "$home/err" || fail "server not named: $(cat "$home/err")"
if [ -n "${CANGSHU_TEST_PG:-}" ]; then
  "$cli" init --db "$CANGSHU_TEST_PG" | grep -q "结构版本" || fail "init on PostgreSQL failed"
fi
echo "cli init: all checks passed"
