# Fault tests: a request past a low time-out gets the time-out page and leaves no lock held;
# dvcgi killed with SIGKILL in the middle of an insert leaves the database consistent, the
# log whole, and the next request works.
# Sourced by scripts/web-test.

# No lock of the root held: every named mutex file can be taken at once, the owner can
# write the database at once, and the start page answers.
no_lock_held() {
  local what=$1 file
  for file in "$root"/locks/*; do
    [ -e "$file" ] || continue
    flock -n -w 0 "$file" true || { fail "$what: $(basename "$file") is still held"; return; }
  done
  timeout 10 "$root/bin/dvadmin" sql demo shop "UPDATE products SET stock = stock WHERE id = 1" >/dev/null ||
    { fail "$what: the database cannot be written"; return; }
  fetch "$work/artefacts/fault-next" "$app/index.htd"
  [ "$(status_of "$work/artefacts/fault-next")" = 200 ] || { fail "$what: the next request fails"; return; }
  pass
}

# The database file is sound and its foreign keys hold.
db_consistent() {
  local what=$1 check
  check=$(sqlite3 -readonly "$root/demo.dvdb" 'PRAGMA integrity_check; PRAGMA foreign_key_check;' 2>&1)
  [ "$check" = ok ] && pass || fail "$what: the database is not consistent: $check"
}

machine_value "CGI Client Timeout (ms)" 1500
fetch "$work/artefacts/fault-timeout" "$app/slow.htd"
if [ "$(status_of "$work/artefacts/fault-timeout")" = 500 ] &&
   grep -qF "Dorvane CGI Client hasn't answered." "$work/artefacts/fault-timeout.body"; then pass
else fail "time-out: no time-out page (status $(status_of "$work/artefacts/fault-timeout"))"; fi
no_lock_held "time-out"
# Past the time-out inside an open transaction: the insert is rolled back.
fetch "$work/artefacts/fault-timeout-insert" --data 'product=5&author=timeout&body=rolled+back' "$app/slowinsert.htd"
grep -qF "Dorvane CGI Client hasn't answered." "$work/artefacts/fault-timeout-insert.body" && pass ||
  fail "time-out in a transaction: no time-out page"
no_lock_held "time-out in a transaction"
[ "$(admin sql demo shop "SELECT COUNT(*) FROM reviews WHERE author = 'timeout'" | tail -1)" = 0 ] &&
  pass || fail "time-out in a transaction: the insert was kept"
machine_value "CGI Client Timeout (ms)" ""
left=$(find "$root/tmp" -mindepth 1 | head -3)
[ -z "$left" ] && pass || fail "time-out: temporary files left: $left"

# SIGKILL at points spread over a request's run.
kill_path=/demo/shop/add.dvc
as=(); [ "$(id -u)" = 0 ] && as=(setpriv --reuid=www-data --regid=www-data --clear-groups)
start_request() {  # $1: the tag of the body
  printf 'product=9&author=killed&body=%s' "$1" > "$work/kill-body"
  "${as[@]}" env -i DORVANE_ROOT="$root" TMPDIR="$root/tmp" ASAN_OPTIONS="log_path=$root/run/sanitizer" \
    REQUEST_METHOD=POST PATH_INFO="$kill_path" SCRIPT_NAME=/cgi-bin/dvcgi REMOTE_ADDR=127.0.0.9 \
    CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH="$(stat -c %s "$work/kill-body")" \
    "$root/cgi-bin/dvcgi" < "$work/kill-body" > "$work/kill-out" 2>/dev/null &
  kill_pid=$!
}
admin webparams demo shop --level 2 --delete-log 0 >/dev/null
# One whole request: how long it runs.
t0=$(date +%s%N); start_request whole; wait "$kill_pid"; t1=$(date +%s%N)
run_ms=$(( (t1 - t0) / 1000000 ))
log_size=$(stat -c %s "$(log_file)")
kills=12
for k in $(seq 1 $kills); do
  start_request "kill-$k"
  sleep "$(awk -v ms="$run_ms" -v k="$k" -v n="$kills" 'BEGIN { printf "%.3f", ms * k / (n + 1) / 1000 }')"
  kill -9 "$kill_pid" 2>/dev/null
  wait "$kill_pid" 2>/dev/null
done
db_consistent "SIGKILL"
no_lock_held "SIGKILL"
# Each killed insert is there whole or not at all, and never twice.
twice=$(admin sql demo shop "SELECT body FROM reviews WHERE author = 'killed'" | tail -n +2 | sort | uniq -d)
[ -z "$twice" ] && pass || fail "SIGKILL: stored twice: $twice"
stored=$(admin sql demo shop "SELECT COUNT(*) FROM reviews WHERE author = 'killed'" | tail -1)
say "SIGKILL: $stored of $((kills + 1)) requests (one not killed) stored their insert"
fetch "$work/artefacts/fault-after-kill" --data 'product=9&author=after&body=kill' "$app/add.dvc"
grep -qF '<p id="body">kill</p>' "$work/artefacts/fault-after-kill.body" && pass ||
  fail "SIGKILL: the next insert fails"
# A killed request writes no entry or a whole one (the log is at the debug level).
log_entries_check "$(log_file)" "$log_size" > "$work/artefacts/fault-log-check.txt"
grep -q ' 0 faults$' "$work/artefacts/fault-log-check.txt" && pass ||
  fail "SIGKILL: log entries: $(head -3 "$work/artefacts/fault-log-check.txt" | tr '\n' ' ')"
