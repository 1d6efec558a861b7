#!/usr/bin/env bash
# The connectivity test against lighttpd with the native dvcgi on port 80, inside a network
# namespace of its own (root only; otherwise the test is skipped).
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
rm -rf "$root"
"$top/demo/make-root" "$root" "$bin" >/dev/null || { echo "make-root failed"; exit 1; }
trap '"$top/demo/serve" stop "$root" >/dev/null 2>&1' EXIT
export DORVANE_ROOT="$root"
failures=0
# probe ALIAS EXPECTED: runs the test as the web server's user, who owns the root.
probe() {
  local got
  got=$(setpriv --reuid=www-data --regid=www-data --init-groups \
          env DORVANE_ROOT="$root" "$bin/connectivity_probe" demo shop 127.0.0.1 "$1" 2>&1)
  if [ "$got" = "$2" ]; then echo "ok: $1 -> $got"; else echo "FAIL: $1: '$got', wanted '$2'"; failures=$((failures + 1)); fi
}
"$top/demo/serve" start "$root" 80 "$root/cgi-bin/dvcgi" --server lighttpd >/dev/null \
  || { echo "lighttpd does not start on port 80"; exit 1; }
probe /cgi-bin "0 200 0"        # dvcgi served the test object
probe /nowhere "4 404 404"      # a wrong alias
probe - "4 404 301"             # extensions the server does not map (its root redirects)
"$top/demo/serve" stop "$root" >/dev/null 2>&1
probe /cgi-bin "3 0 0"          # nothing listens
exit $((failures > 0))
