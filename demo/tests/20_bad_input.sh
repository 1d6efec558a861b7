# Bad input: each request gets its error page with the configured status, leaves its log
# line, and changes nothing in the database. Most go through lighttpd; the two that
# lighttpd itself never passes on (control characters in the path, a body cut off before
# the CGI program starts) are also run straight through dvcgi as a server that streams
# them would start it. Sourced by scripts/web-test.

# bad_case NAME STATUS LOG_LINE -- CURL_ARGUMENTS...
bad_case() {
  local name=$1 status=$2 line=$3
  shift 4
  local out="$work/artefacts/bad-$name" before after got logged
  before=$(db_state)
  logged=$(log_count "$line")
  fetch "$out" "$@"
  got=$(status_of "$out")
  after=$(db_state)
  if [ "$got" != "$status" ]; then fail "$name: status $got, expected $status"
  elif [ -n "$line" ] && ! log_grew "$line" "$logged"; then fail "$name: no new log line \"$line\""
  elif [ "$before" != "$after" ]; then fail "$name: the database changed"
  else pass; fi
}

# cgi_direct NAME PAGE_ERROR LOG_LINE PATH_INFO CONTENT_LENGTH BODY: dvcgi started as
# lighttpd starts it (its user, the root's environment), the body on standard input.
cgi_direct() {
  local name=$1 error=$2 line=$3 path=$4 length=$5 body=$6 before after out logged
  local as=(); [ "$(id -u)" = 0 ] && as=(runuser -u www-data --)
  before=$(db_state)
  logged=$(log_count "$line")
  out=$(printf '%s' "$body" | "${as[@]}" env -i DORVANE_ROOT="$root" TMPDIR="$root/tmp" \
          REQUEST_METHOD=POST PATH_INFO="$path" SCRIPT_NAME=/cgi-bin/dvcgi REMOTE_ADDR=127.0.0.1 \
          CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH="$length" \
          ASAN_OPTIONS="log_path=$root/run/sanitizer" "$root/cgi-bin/dvcgi")
  after=$(db_state)
  printf '%s' "$out" > "$work/artefacts/direct-$name"
  if ! grep -q "error no\. $error encoutered\|<span id=\"code\">$error</span>" <<<"$out"; then
    fail "$name: the page does not name error $error"
  elif ! grep -q "^Status: 400 " <<<"$out"; then fail "$name: not status 400"
  elif [ -n "$line" ] && ! log_grew "$line" "$logged"; then fail "$name: no new log line \"$line\""
  elif [ "$before" != "$after" ]; then fail "$name: the database changed"
  else pass; fi
}

insert="$app/add.dvc"
big=$(head -c 5000 /dev/zero | tr '\0' 'x')
machine_value "CGI Client Max Request Body (bytes)" 4096
bad_case oversized_body 400 "the CONTENT_LENGTH isn't a number from 0 to 4096" -- \
  --data "product=1&author=big&body=$big" "$insert"
machine_value "CGI Client Max Request Body (bytes)" ""
bad_case multipart_cut 400 "the multipart body ends before the end of a part" -- \
  -H 'Content-Type: multipart/form-data; boundary=XX' \
  --data-binary $'--XX\r\nContent-Disposition: form-data; name="product"\r\n\r\n1' "$insert"
bad_case multipart_without_boundary 400 "ERROR: invalid format of the input variables" -- \
  -H 'Content-Type: multipart/form-data' --data-binary $'--XX\r\n\r\n' "$insert"
bad_case unknown_server 404 'ERROR: can'"'"'t connect to SQL server "nosuch" because it isn'"'"'t registered' -- --data 'product=1&author=a&body=b' "$base/cgi-bin/dvcgi/nosuch/shop/add.dvc"
bad_case unknown_application 404 "ERROR: Dorvane application wasn't found" -- \
  --data 'product=1&author=a&body=b' "$base/cgi-bin/dvcgi/demo/nothere/add.dvc"
bad_case unknown_object 404 "ERROR: can't find DVC connector" -- \
  --data 'product=1&author=a&body=b' "$app/nothere.dvc"
bad_case dot_dot_server 404 'ERROR: can'"'"'t connect to SQL server ".." because it isn'"'"'t registered' -- "$base/cgi-bin/dvcgi/%60..%60/shop/add.dvc"
bad_case dot_dot_application 404 "ERROR: Dorvane application wasn't found" -- \
  "$base/cgi-bin/dvcgi/demo/%60..%60/add.dvc"
bad_case slash_application 404 "ERROR: Dorvane application wasn't found" -- "$base/cgi-bin/dvcgi/demo/%60a%2F..%2Fb%60/add.dvc"
bad_case slash_object 404 "ERROR: can't find DVC connector" -- "$app/%60..%2Fadd%60.dvc"
bad_case long_object_name 400 "  WWW object name in the URL is too long" -- "$app/$(printf 'a%.0s' $(seq 40)).dvc"
# lighttpd refuses control characters in the path itself (the others pass them on).
[ "$server" = lighttpd ] && bad_case control_character_lighttpd 400 "" -- "$app/%60a%01b%60.dvc"
# A log line never leaves the log directory, whatever the names were.
escaped=$(find "$root" -name '*.LOG' -not -path "$root/logs/*" | head -1)
[ -z "$escaped" ] && pass || fail "a log file outside logs/: $escaped"

cgi_direct control_character_object 41 "ERROR: invalid format of the input variables" \
  "/demo/shop/\`a"$'\x01'"b\`.dvc" 5 "a=1&b"
cgi_direct body_cut_off 41 "the request body ended after 10 of 100 bytes" \
  /demo/shop/add.dvc 100 "product=1&"
cgi_direct length_not_a_number 41 "" /demo/shop/add.dvc "12abc" "product=1&author=a&body=b"

# A body cut off through lighttpd: the server never starts dvcgi for it, nothing changes,
# and the next request is served.
before=$(db_state)
{
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'POST /cgi-bin/dvcgi/demo/shop/add.dvc HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\nproduct=1&author=cut' >&3
  exec 3>&-
} 2>/dev/null
sleep 0.5
[ "$before" = "$(db_state)" ] && pass || fail "a cut-off body through lighttpd changed the database"
fetch "$work/artefacts/bad-after-cut" "$app/index.htd"
[ "$(status_of "$work/artefacts/bad-after-cut")" = 200 ] && pass || fail "no start page after a cut-off body"

# A value with CR LF meant for a header: the error page, no split header, a log line.
bad_case header_split_location 400 "ERROR: the value of the Location statement holds CR, LF or NUL in line 3 in DVC connector" -- --data 'target=index.htd%0D%0ASet-Cookie:%20evil=1' "$app/go.dvc"
grep -qi '^Set-Cookie: evil' "$work/artefacts/bad-header_split_location.headers" &&
  fail "a CR LF in a Location value split the headers" || pass
bad_case insert_product_not_a_number 404 "" -- --data 'product=1%3B+DROP&author=a&body=b' "$insert"
# The demo's own bad inputs: a 4xx page that says what was wrong, never a 500.
long_name=$(head -c 41 /dev/zero | tr '\0' 'n')
long_body=$(head -c 401 /dev/zero | tr '\0' 'b')
refused_case() {
  local name=$1 status=$2 says=$3
  shift 3
  bad_case "$name" "$status" "" -- "$@"
  grep -qF "<p id=\"problem\">$says</p>" "$work/artefacts/bad-$name.body" && pass ||
    fail "$name: the page does not say \"$says\""
}
refused_case author_too_long 400 "Your name may have at most 40 characters." \
  --data "product=1&author=$long_name&body=b" "$insert"
refused_case body_too_long 400 "The review may have at most 400 characters." \
  --data "product=1&author=a&body=$long_body" "$insert"
refused_case product_missing 404 "There is no product with that number." \
  --data 'product=999&author=a&body=b' "$insert"
refused_case download_unknown 404 "There is no file with that number." "$app/download.dvc?id=999"
refused_case download_not_a_number 404 "There is no file with that number." \
  "$app/download.dvc?id=1%20OR%201=1"
# An upload part without a Content-Type is stored as application/octet-stream.
# (curl's -F names a type for every file part, so the body is written out.)
curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: multipart/form-data; boundary=XX' \
  --data-binary $'--XX\r\nContent-Disposition: form-data; name="upfile"; filename="bare.bin"\r\n\r\nbare\r\n--XX--\r\n' \
  "$app/upload.dvc" > "$work/artefacts/bad-upload-bare.status"
if [ "$(cat "$work/artefacts/bad-upload-bare.status")" != 302 ]; then
  fail "upload without a Content-Type: status $(cat "$work/artefacts/bad-upload-bare.status")"
elif ! admin sql demo shop "SELECT content_type FROM files WHERE name = 'bare.bin'" |
    grep -qx 'application/octet-stream'; then
  fail "upload without a Content-Type: not stored as application/octet-stream"
else pass; fi
bad_case insert_missing_value 422 "" -- --data 'product=1&author=a' "$insert"
# The web user's rights: Web_user reads the products and may not change them.
bad_case no_right_to_update 500 'ERROR: Dorvane SQL Server error: "no right to change the column stock of the table products"' -- "$app/rights.dvc"
