# The load test: 64 clients send 5000 requests through lighttpd, reads mixed with inserts
# (every fourth request stores a review with a unique tag); lighttpd serves as many at a
# time as there are processors (demo/serve), the rest wait in its listen queue. No answer
# may be a 5xx, every insert must be in the database exactly once, every log entry whole
# and no temporary file left. The application logs at the debug level meanwhile, so that
# entries are long.
# Sourced by scripts/web-test.

load_requests=5000
admin webparams demo shop --level 2 --delete-log 0 >/dev/null
app_log="$(log_file)"
log_size=$(stat -c %s "$app_log" 2>/dev/null || echo 0)
load_args=(--insert-every 4)
if timeout 280 "$bin/dv_http_load" --port "$port" --clients 64 --requests "$load_requests" \
     --tag load --tags "$work/artefacts/load-tags" "${load_args[@]}" > "$work/artefacts/load.txt"; then
  pass
else
  fail "load: $(grep -m3 'PROBLEM\|status' "$work/artefacts/load.txt" | tr '\n' ' ')"
fi
say "$(head -1 "$work/artefacts/load.txt")"

inserts=$(( (load_requests + 3) / 4 ))
admin sql demo shop "SELECT body FROM reviews WHERE author = 'load client'" | tail -n +2 |
  sort > "$work/artefacts/load-stored"
sort "$work/artefacts/load-tags" > "$work/artefacts/load-confirmed"
stored=$(wc -l < "$work/artefacts/load-stored")
twice=$(uniq -d "$work/artefacts/load-stored" | head -3)
if [ "$stored" != "$inserts" ]; then fail "load: $stored inserts stored, $inserts sent"
elif [ -n "$twice" ]; then fail "load: stored twice: $twice"
elif ! cmp -s "$work/artefacts/load-stored" "$work/artefacts/load-confirmed"; then
  fail "load: the stored inserts differ from the confirmed ones"
else pass; fi

# Every entry whole (log_entries_check); wait for the last entries first.
for _ in $(seq 50); do
  [ "$(tail -c +$((log_size + 1)) "$app_log" | grep -c '^#-- ')" -ge "$load_requests" ] && break
  sleep 0.1
done
log_entries_check "$app_log" "$log_size" > "$work/artefacts/load-log-check.txt"
whole=$(tail -1 "$work/artefacts/load-log-check.txt" | awk '{print $1}')
if [ "$whole" != "$load_requests" ] || ! grep -q ' 0 faults$' "$work/artefacts/load-log-check.txt"; then
  fail "load: log entries: $(head -3 "$work/artefacts/load-log-check.txt" | tr '\n' ' ')"
else pass; fi
left=$(find "$root/tmp" -mindepth 1 | head -3)
[ -z "$left" ] && pass || fail "load: temporary files left: $left"
