#!/usr/bin/env bash
# The desktop client starts on an empty data directory, creates its company,
# logs the shipped administrator in through the CANGSHU_LOGIN hook, shows its
# window and ends cleanly, printing nothing. Without the hook the login dialog
# waits and the program ends with status 0 when it is left; a refused hook
# login ends with status 1. On a file that is not a database it says so and
# exits non-zero. Usage: client_start.sh PATH-TO-cangshu
set -u
client="$1"
home="$(mktemp -d)"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$home" "$runtime"' EXIT
export CANGSHU_HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen CANGSHU_QUIT_AFTER_MS=1500 \
  CANGSHU_LOGIN=管理员
fail() { echo "FAIL: $*"; exit 1; }

"$client" >"$home/out" 2>"$home/err"; rc=$?
[ $rc -eq 0 ] || fail "client exited $rc: $(cat "$home/err")"
[ ! -s "$home/err" ] && [ ! -s "$home/out" ] || fail "client printed: $(cat "$home/out" "$home/err")"
[ -f "$home/company.db" ] || fail "no company.db created"

"$client" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 0 ] && [ ! -s "$home/err" ] || fail "second start: status $rc, printed $(cat "$home/err")"

CANGSHU_LOGIN=管理员:wrong "$client" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "a refused CANGSHU_LOGIN gave status $rc"
grep -q "CANGSHU_LOGIN" "$home/err" || fail "a refused CANGSHU_LOGIN was not reported: $(cat "$home/err")"

env -u CANGSHU_LOGIN "$client" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 0 ] && [ ! -s "$home/err" ] || fail "leaving the login dialog: status $rc, printed $(cat "$home/err")"

rm -f "$home/company.db"*
head -c 4096 /dev/zero | tr '\0' 'x' >"$home/company.db"
"$client" >/dev/null 2>"$home/err"; rc=$?
[ $rc -ne 0 ] || fail "a broken database did not give a non-zero status"
grep -q "company.db" "$home/err" || fail "the message does not name the database: $(cat "$home/err")"
echo "client start: all checks passed"
