#!/usr/bin/env bash
# The connectivity test against lighttpd with the native dvcgi on port 80, inside a network
# namespace of its own (root only; otherwise the test is skipped): every verdict a real
# webserver gives, and no test object left behind.
#   connectivity_e2e.sh BIN_DIR SOURCE_DIR WORK_DIR
set -uo pipefail
bin=$1 top=$2 work=$3
if [ "$(id -u)" != 0 ] || ! unshare --net true 2>/dev/null; then
  echo "skipped: a private network namespace needs root"
  exit 77
fi
if [ "${DV_IN_NAMESPACE:-}" != 1 ]; then
  DV_IN_NAMESPACE=1 exec unshare --net "$0" "$@"
fi
ip link set lo up || { echo "loopback does not come up"; exit 1; }
root="$work/root"
# A workstation that knows the same database under a name the webserver's machine does not
# know: dvcgi answers the test request with its error page for an unknown server.
station="$work/station"
rm -rf "$root" "$station"
"$top/demo/make-root" "$root" "$bin" >/dev/null || { echo "make-root failed"; exit 1; }
mkdir -p "$station/locks" "$station/logs" "$station/tmp"
cat > "$station/registry" <<EOF
registry 1
key HKLM "SOFTWARE" "Kavrinel" "Dorvane" "Database" "elsewhere"
  string "Version" "5"
  string "Path" "$root/demo.dvdb"
EOF
chown -R www-data:www-data "$station"
trap '"$top/demo/serve" stop "$root" >/dev/null 2>&1' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
as_web() { setpriv --reuid=www-data --regid=www-data --init-groups "$@"; }
# probe SETTINGS SERVER ALIAS EXPECTED: runs the test as the web server's user, who owns the
# root, from the settings folder SETTINGS on the database SERVER. EXPECTED: the result, both
# statuses, the test object asked for, and the test objects left afterwards.
probe() {
  local got
  got=$(as_web env DORVANE_ROOT="$1" "$bin/connectivity_probe" "$2" shop 127.0.0.1 "$3" 2>&1)
  if [ "$got" = "$4" ]; then echo "ok: $2 $3 -> $got"; else fail "$2 $3: '$got', wanted '$4'"; fi
}
# error_status STATUS: dvcgi answers an unknown server with STATUS.
ini="$root/dvcgi.ini"
cp "$ini" "$work/dvcgi.ini.demo"
error_status() {
  sed '/^\[ErrorHTTPCodes\]/,$d' "$work/dvcgi.ini.demo" > "$ini"
  printf '[ErrorHTTPCodes]\nError1=112\nHTTPCode1=%s\n' "$1" >> "$ini"
}

"$top/demo/serve" start "$root" 80 "$root/cgi-bin/dvcgi" --server lighttpd >/dev/null \
  || { echo "lighttpd does not start on port 80"; exit 1; }
probe "$root" demo /cgi-bin "0 200 0 _tst1"      # dvcgi served the test object
probe "$root" demo /nowhere "4 404 404 _tst1"    # a wrong alias
probe "$root" demo - "4 404 301 _tst1"           # extensions the server does not map
# dvcgi's error page, its status as [ErrorHTTPCodes] sets it: 500, then 200.
error_status "500 Internal Server Error"
probe "$station" elsewhere /cgi-bin "4 500 404 _tst1"
error_status "200 OK"
probe "$station" elsewhere /cgi-bin "5 200 404 _tst1"
cp "$work/dvcgi.ini.demo" "$ini"
grep -rqs "SQL server \"elsewhere\" because it isn.t registered" "$root/logs" \
  || fail "dvcgi logged no error for the unknown server"
# A WWW object of the test's first name is kept: the test takes the next one.
printf '<html>own</html>\n' > "$work/own.htd"
as_web env DORVANE_ROOT="$root" "$root/bin/dvadmin" object put demo shop _tst1 "$work/own.htd" \
  --kind template >/dev/null || fail "dvadmin cannot store _tst1"
probe "$root" demo /cgi-bin "0 200 0 _tst2 left:_tst1"
own=$(as_web env DORVANE_ROOT="$root" "$root/bin/dvadmin" object get demo shop _tst1 2>&1)
[ "$own" = "<html>own</html>" ] || fail "_tst1 changed: '$own'"
"$top/demo/serve" stop "$root" >/dev/null 2>&1
probe "$root" demo /cgi-bin "3 0 0 _tst2 left:_tst1"  # nothing listens
exit $((failures > 0))
