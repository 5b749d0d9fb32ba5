# Sourced by the cangshu-cli doc scripts after setting cli: a scratch home
# (and, later, a scratch PostgreSQL database in pgdb) removed on exit, fail,
# and doc ACTION JSON, which runs the command with the JSON on standard
# input: stdout in $out, stderr in $err, the status in $rc.
home="$(mktemp -d)"
pgdb=""
cleanup() {
  [ -n "$pgdb" ] && psql -q "$CANGSHU_TEST_PG" -c "drop database if exists $pgdb" >/dev/null 2>&1
  rm -rf "$home"
}
trap cleanup EXIT
export CANGSHU_HOME="$home"
backend="sqlite"
fail() { echo "FAIL ($backend): $*"; exit 1; }
db=()

doc() {
  printf '%s' "$2" | "$cli" doc "$1" "${db[@]}" >"$home/out" 2>"$home/err"; rc=$?
  out="$(cat "$home/out")"; err="$(cat "$home/err")"
}
