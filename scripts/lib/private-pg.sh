# Starts a private PostgreSQL server in a temporary directory on a free
# loopback port; sourced by scripts/test and scripts/bench.
# After private_pg_start, CANGSHU_TEST_PG holds the server's URL;
# private_pg_stop ends the server and removes its directory.

private_pg_bin() {
  local d
  for d in /usr/lib/postgresql/*/bin; do
    if [ -x "$d/initdb" ]; then echo "$d"; return 0; fi
  done
  echo "PostgreSQL server binaries not found (scripts/setup installs them)" >&2
  return 1
}

private_pg_free_port() {
  python3 - <<'PY' 2>/dev/null || echo 55432
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
}

private_pg_start() {
  local bin; bin="$(private_pg_bin)" || return 1
  PG_DIR="$(mktemp -d /tmp/cangshu-pg.XXXXXX)"
  PG_PORT="$(private_pg_free_port)"
  local run_as=()
  # The server refuses to run as root: hand it to the unprivileged postgres user.
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || useradd --system --no-create-home postgres
    chown postgres "$PG_DIR"
    run_as=(runuser -u postgres --)
  fi
  PG_RUN_AS=("${run_as[@]}")
  "${run_as[@]}" "$bin/initdb" -D "$PG_DIR/data" -U cangshu --auth=trust -E UTF8 --locale=C.UTF-8 >"$PG_DIR/initdb.log" 2>&1 \
    || { cat "$PG_DIR/initdb.log" >&2; return 1; }
  "${run_as[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 60 \
    -o "-h 127.0.0.1 -p $PG_PORT -k $PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=100" \
    start >/dev/null || { cat "$PG_DIR/server.log" >&2; return 1; }
  export CANGSHU_TEST_PG="postgresql://cangshu@127.0.0.1:$PG_PORT/postgres"
  PG_BIN="$bin"
}

private_pg_stop() {
  [ -n "${PG_DIR:-}" ] || return 0
  "${PG_RUN_AS[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  PG_DIR=""
}
