# What the web servers do differently with a request body, and what they must never run.
# Each body here is larger than a pipe holds, so that dvcgi has to read it to its end for
# the answer to arrive: a body over the cap, a GET with a body, a chunked POST. The tools
# folder is out of reach, and dvadmin started as a CGI program does nothing. Sourced by
# scripts/web-test for each server.

# whole_case NAME STATUS... -- CURL_ARGUMENTS: the answer has one of the STATUSes, its
# status line and headers, and the whole page up to its closing tag. A 400 names error 41.
whole_case() {
  local name=$1 statuses=() out="$work/artefacts/servers-$server-$1" got
  shift
  while [ "$1" != -- ]; do statuses+=("$1"); shift; done
  shift
  fetch "$out" "$@"
  got=$(status_of "$out")
  if [[ " ${statuses[*]} " != *" $got "* ]]; then fail "$name: status '$got', expected ${statuses[*]}"
  elif ! grep -qi '^Content-type: text/html' "$out.headers"; then fail "$name: no Content-type header"
  elif ! grep -qi '</html>' "$out.body"; then fail "$name: the page is cut short"
  elif [ "$got" = 400 ] && ! grep -q 'error no\. 41 encoutered\|<span id="code">41</span>' "$out.body"; then
    fail "$name: the 400 page does not name error 41"
  else pass; fi
}

large="$work/large-body"
[ -f "$large" ] || { printf 'a='; head -c 300000 /dev/zero | tr '\0' 'x'; } > "$large"

machine_value "CGI Client Max Request Body (bytes)" 4096
whole_case body_over_cap 400 -- --data-binary "@$large" "$app/echo.htd"
machine_value "CGI Client Max Request Body (bytes)" ""
# lighttpd refuses a GET with a body itself (400) before any program runs.
[ "$server" = lighttpd ] || whole_case get_with_body 200 -- -X GET -H 'Content-Type: application/x-www-form-urlencoded' \
  --data-binary "@$large" "$app/index.htd"
# Apache hands a chunked body to a CGI program without CONTENT_LENGTH (error 41); nginx and
# lighttpd gather it first and announce its length.
whole_case chunked_post 200 400 -- -H 'Transfer-Encoding: chunked' --data-binary "@$large" "$app/echo.htd"
whole_case chunked_post_small 200 400 -- -H 'Transfer-Encoding: chunked' --data 'a=chunk' "$app/echo.htd"
grep -qF '<p id="a">chunk</p>' "$work/artefacts/servers-$server-chunked_post_small.body" ||
  [ "$(status_of "$work/artefacts/servers-$server-chunked_post_small")" = 400 ] && pass ||
  fail "chunked_post_small: the page does not show the posted value"

# Only dvcgi is reachable as a program: the tools and the libraries are not.
apps_before=$(ls "$root"/*.dvdb | xargs -n1 basename; admin object list demo shop | sha256sum)
for path in /cgi-bin/dvadmin "/cgi-bin/dvadmin?app+create+demo+pwned" /bin/dvadmin \
            /cgi-bin/libdvkernel.so /lib/libdvkernel.so /cgi-bin/../bin/dvadmin; do
  fetch "$work/artefacts/servers-$server-tools" --path-as-is "$base$path"
  got=$(status_of "$work/artefacts/servers-$server-tools")
  case "$got" in 403|404) pass ;; *) fail "$path: status $got, expected 403 or 404" ;; esac
done
[ "$apps_before" = "$(ls "$root"/*.dvdb | xargs -n1 basename; admin object list demo shop | sha256sum)" ] &&
  pass || fail "a request for dvadmin changed the server"

# dvadmin started as a server starts a CGI program refuses, and the server stays as it was.
before=$(db_state)
out=$(GATEWAY_INTERFACE=CGI/1.1 QUERY_STRING=app+create+demo+pwned REQUEST_METHOD=GET \
      "$root/bin/dvadmin" app create demo pwned 2>&1); code=$?
[ "$code" = 3 ] && grep -q 'GATEWAY_INTERFACE is set' <<<"$out" && pass ||
  fail "dvadmin under a web server: exit $code, $out"
GATEWAY_INTERFACE=CGI/1.1 "$root/bin/dvadmin" sql demo shop "DELETE FROM reviews" >/dev/null 2>&1
[ "$before" = "$(db_state)" ] && ! admin sql demo pwned "SELECT 1" >/dev/null 2>&1 && pass ||
  fail "dvadmin under a web server changed the database"
