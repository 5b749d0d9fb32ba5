#!/usr/bin/env bash
# cangshu-cli backup / restore: a scheduled backup, a restore that brings the
# backed-up company back after writing the automatic backup, refusals with
# status 1 and a clear message, bad usage with status 2.
# Usage: cli_backup.sh PATH-TO-cangshu-cli
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export CANGSHU_HOME="$home"
fail() { echo "FAIL: $*"; exit 1; }
name_of_warehouse() { sqlite3 "$home/company.db" "select ck_mc from jc_ckinfo order by id limit 1"; }

"$cli" demo >/dev/null || fail "demo exited $?"
before="$(name_of_warehouse)"
[ -n "$before" ] || fail "the demo has no warehouse"

"$cli" backup "$home/nightly.bak" >"$home/out" || fail "backup exited $?"
grep -q "备份完成" "$home/out" || fail "backup output: $(cat "$home/out")"
"$cli" backup "$home/nightly.bak" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "backup over an existing file gave status $rc"
grep -q "文件已经存在" "$home/err" || fail "refusal message: $(cat "$home/err")"
"$cli" backup "$home/nightly.bak" --overwrite >/dev/null || fail "backup --overwrite failed"

sqlite3 "$home/company.db" "update jc_ckinfo set ck_mc = 'changed'"
"$cli" restore "$home/nightly.bak" >"$home/out" 2>"$home/err" || fail "restore exited $?: $(cat "$home/err")"
grep -q "恢复完成" "$home/out" || fail "restore output: $(cat "$home/out")"
[ "$(name_of_warehouse)" = "$before" ] || fail "restore did not bring the company back: $(name_of_warehouse)"
auto="$(ls "$home/backup")"
[ -n "$auto" ] || fail "no automatic backup in backup/"
grep -q "自动备份: $home/backup/$auto" "$home/out" || fail "the automatic backup is not named: $(cat "$home/out")"
# Every restore keeps its own safety copy, even within the same second.
"$cli" restore "$home/nightly.bak" >/dev/null 2>&1 || fail "second restore failed"
[ "$(ls "$home/backup" | wc -l)" -eq 2 ] || fail "the second restore left no safety copy of its own: $(ls "$home/backup")"
# Backups hold the whole company: readable by their owner only.
for f in "$home/nightly.bak" "$home/backup/"*; do
  [ "$(stat -c %a "$f")" = 600 ] || fail "$f has mode $(stat -c %a "$f")"
done

# Refusals leave the company as it is.
sqlite3 "$home/company.db" "update jc_ckinfo set ck_mc = 'kept'"
echo "name,amount" >"$home/sheet.csv"
for bad in "$home/sheet.csv:不是本程序的备份文件" "$home/none.bak:文件不存在" "$home:是文件夹"; do
  file="${bad%%:*}"; want="${bad#*:}"
  "$cli" restore "$file" >/dev/null 2>"$home/err"; rc=$?
  [ $rc -eq 1 ] || fail "restore of $file gave status $rc"
  grep -q "$want" "$home/err" || fail "restore of $file: $(cat "$home/err")"
  [ "$(name_of_warehouse)" = "kept" ] || fail "a refused restore changed the company"
done
# A backup with a trigger of its own would empty the parties at the next document.
cp "$home/nightly.bak" "$home/crafted.bak"
sqlite3 "$home/crafted.bak" "create trigger cs_evil after insert on dbjl begin delete from jc_dwinfo; end"
"$cli" restore "$home/crafted.bak" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "restore of a backup with a foreign trigger gave status $rc"
grep -q "多余的触发器 cs_evil" "$home/err" || fail "foreign trigger message: $(cat "$home/err")"
[ "$(name_of_warehouse)" = "kept" ] || fail "a refused restore changed the company"
[ -z "$(sqlite3 "$home/company.db" "select name from sqlite_master where name = 'cs_evil'")" ] || fail "the trigger reached the company"
# A link to the company file is the company file: refused at once, not after a lock wait.
ln -s "$home/company.db" "$home/link.bak"
start=$(date +%s)
"$cli" restore "$home/link.bak" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "restore from a link to the company gave status $rc"
grep -q "不能从公司数据库文件本身恢复" "$home/err" || fail "link message: $(cat "$home/err")"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "the link was refused only after a wait"
"$cli" backup "$home/x.bak" --db "sqlite:$home/nowhere.db" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "backup of a missing company gave status $rc"
[ ! -e "$home/nowhere.db" ] || fail "backup created the missing company"

# A password in --db is not echoed.
for url in "postgresql://clerk:s3cret@db.local:5432/" "postgresql://clerk:s3cret@db.local:port/shop"; do
  "$cli" backup "$home/y.bak" --db "$url" 2>"$home/err"; rc=$?
  [ $rc -eq 2 ] || fail "backup with a bad --db gave status $rc"
  grep -q "clerk:\*\*\*@db.local" "$home/err" || fail "the address is not shown: $(cat "$home/err")"
  ! grep -q "s3cret" "$home/err" || fail "the password is echoed: $(cat "$home/err")"
done

for bad in "backup" "restore" "backup a b" "restore --db"; do
  $cli $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' gave status $rc, expected 2"
done
"$cli" --help | grep -q "restore" || fail "--help does not list restore"

# On PostgreSQL only in a database of its own.
if [ -n "${CANGSHU_TEST_PG:-}" ]; then
  if command -v psql >/dev/null; then
    db="cs_cli_backup_$$"
    url="${CANGSHU_TEST_PG%/*}/$db"
    psql -q "$CANGSHU_TEST_PG" -c "create database $db" >/dev/null || fail "cannot create $db"
    ok=1
    "$cli" demo --db "$url" >/dev/null \
      && "$cli" backup --db "$url" "$home/pg.bak" >/dev/null \
      && psql -q "$url" -c "update jc_ckinfo set ck_mc = 'changed'" >/dev/null \
      && "$cli" restore --db "$url" "$home/pg.bak" >/dev/null 2>&1 \
      && [ "$(psql -qAt "$url" -c "select ck_mc from jc_ckinfo order by id limit 1")" = "$before" ] && ok=0
    "$cli" restore --db "$url" "$home/nightly.bak" >/dev/null 2>"$home/err"; rc=$?
    psql -q "$CANGSHU_TEST_PG" -c "drop database $db" >/dev/null
    [ $ok -eq 0 ] || fail "backup and restore on PostgreSQL failed"
    [ $rc -eq 1 ] || fail "a SQLite backup restored into PostgreSQL gave status $rc"
    grep -q "SQLite" "$home/err" || fail "wrong-backend message: $(cat "$home/err")"
  else
    echo "psql not found: PostgreSQL part skipped"
  fi
fi
echo "cli backup: all checks passed"
