# Real HTTP requests through lighttpd: pages, forms (URL-encoded and multipart), cookies,
# selectors, redirects, file download, error pages with the statuses of [ErrorHTTPCodes],
# and the lines of the day's log. Sourced by scripts/web-test.

# http_case NAME STATUS BODY_TEXT LOG_LINE -- CURL_ARGUMENTS...
# The answer must have STATUS and hold BODY_TEXT; when LOG_LINE is given, the day's log
# must hold it as a whole line afterwards.
http_case() {
  local name=$1 status=$2 body=$3 line=$4
  shift 5
  local out="$work/artefacts/http-$name" logged
  logged=$(log_count "$line")
  fetch "$out" "$@"
  local got; got=$(status_of "$out")
  if [ "$got" != "$status" ]; then fail "$name: status $got, expected $status"; return; fi
  if [ -n "$body" ] && ! grep -qF -- "$body" "$out.body"; then fail "$name: the page lacks \"$body\""; return; fi
  if [ -n "$line" ] && ! log_grew "$line" "$logged"; then
    fail "$name: no new log line \"$line\""; return
  fi
  pass
}

printf 'Price list of the upload test\n<b>&\n' > "$work/upload.txt"
p="$app"
# One case a line: name, status, page text, log line, request.
http_case start_page 200 '<h1>Dorvane shop</h1>' '' -- "$p/index.htd"
http_case root_redirect 301 '' '' -- "$base/"
http_case start_page_cookie 200 'Products per page: &lt;50&gt;' '' -- -b 'pagesize=<50>' "$p/index.htd"
http_case echo_get_escaped 200 '<p id="a">&lt;x&gt; &amp; &quot;y&quot;</p>' '' -- "$p/echo.htd?a=%3Cx%3E+%26+%22y%22"
http_case echo_post 200 '<p id="a">1 &lt; 2</p>' '' -- --data 'a=1+%3C+2' "$p/echo.htd"
http_case echo_multipart 200 '<p id="file">upload.txt:text/plain</p>' '' -- --form-string 'a=<b>' -F "upfile=@$work/upload.txt;type=text/plain" "$p/echo.htd"
http_case echo_multipart_field 200 '<p id="a">&lt;b&gt;</p>' '' -- --form-string 'a=<b>' -F "upfile=@$work/upload.txt;type=text/plain" "$p/echo.htd"
http_case selector_first_button 200 '<p id="a">1</p>' '' -- "$p/pick.dvs?action=Echo&a=1"
http_case selector_second_button 500 'unknown identifier NO_SUCH_VALUE' '' -- "$p/pick.dvs?action=Broken"
http_case selector_unknown_button 400 '<span id="code">86</span>' 'ERROR: there is no value Nope in the DVS selector pick in the section [DVClist] which is the value of just pressed button' -- "$p/pick.dvs?action=Nope"
http_case deferr_template_error 500 '<span id="code">77</span>' 'ERROR: unknown identifier NO_SUCH_VALUE in line 2' -- "$p/broken.htd"
http_case deferr_missing_object 404 '<span id="message">DVC connector wasn&#39;t found</span>' "ERROR: can't find DVC connector" -- "$p/missing.htd"
http_case unknown_server 404 'error no. 112' '' -- "$base/cgi-bin/dvcgi/nosuch/shop/index.htd"
http_case unknown_application 404 'error no. 8' 'ERROR: Dorvane application wasn'"'"'t found' -- "$base/cgi-bin/dvcgi/demo/nothere/index.htd"
http_case no_extension 400 'error no. 66' "  the WWW object has'n the extension in the URL" -- "$p/index"
# The demo's own pages.
http_case listing 200 '<p id="count">300 products, from 1</p>' '' -- "$p/list.htd"
http_case listing_page 200 '<a href="item.htd?id=41">' '' -- "$p/list.htd?offset=40&size=10"
http_case listing_search 200 '<p id="count">25 products, from 1</p>' '' -- "$p/list.htd?q=kettle"
http_case listing_escapes 200 'Tools &lt;b&gt;&amp;amp; &quot;quoted&quot; 7' '' -- "$p/list.htd?q=tools"
http_case listing_cookie_size 200 '<input type="hidden" name="size" value="50">' '' -- -b 'pagesize=50' "$p/list.htd"
http_case listing_bad_offset 200 '<p id="count">300 products, from 1</p>' '' -- "$p/list.htd?offset=abc"
http_case detail 200 '<h1 id="name">Tools &lt;b&gt;&amp;amp; &quot;quoted&quot; 7</h1>' '' -- "$p/item.htd?id=7"
http_case detail_reviews 200 '<b>Reviewer 10</b>: Good value, number 10.' '' -- "$p/item.htd?id=10"
http_case detail_missing 200 'No such product' '' -- "$p/item.htd?id=9999"
http_case detail_no_id 422 'Error' '' -- "$p/item.htd"
http_case demo_selector_details 200 '<h1 id="name">Tools' '' -- "$p/route.dvs?id=7&action=Details"
http_case demo_selector_stock 200 '<p id="stock">41 in stock.</p>' '' -- "$p/route.dvs?id=7&action=Stock"
http_case preference_cookie 302 '' '' -- --data 'size=50' "$p/setpref.dvc"
http_case files_list 200 '<a href="download.dvc?id=1">pricelist.txt</a>' '' -- "$p/files.htd"
http_case download 200 'Dorvane shop price list' '' -- "$p/download.dvc?id=1"
http_case download_missing 404 'There is no file with that number.' '' -- "$p/download.dvc?id=999"
http_case redirect_header_split 400 '' '' -- --data 'target=index.htd%0D%0ASet-Cookie:%20evil=1' "$p/go.dvc"

# The cookie is set and remembered; the redirect leads to the start page.
fetch "$work/artefacts/http-cookie" --data 'size=50' "$p/setpref.dvc"
if grep -qi '^Set-Cookie: pagesize=50' "$work/artefacts/http-cookie.headers" &&
   grep -qi '^Location: .*index.htd' "$work/artefacts/http-cookie.headers"; then pass
else fail "setpref: no Set-Cookie pagesize=50 and Location"; fi
fetch "$work/artefacts/http-follow" -L -c "$work/cookies" -b "$work/cookies" --data 'size=50' "$p/setpref.dvc"
grep -qF 'Products per page: 50' "$work/artefacts/http-follow.body" && pass ||
  fail "the start page does not show the remembered page size"
# The download is the stored file byte for byte, with its type.
fetch "$work/artefacts/http-download" "$p/download.dvc?id=1"
cmp -s "$work/artefacts/http-download.body" "$top/demo/pricelist.txt" &&
  grep -qi '^Content-type: text/plain' "$work/artefacts/http-download.headers" && pass ||
  fail "the download differs from demo/pricelist.txt or has another type"
# A header-splitting value never reaches the headers.
grep -qi '^Set-Cookie: evil' "$work/artefacts/http-redirect_header_split.headers" &&
  fail "a CR LF in a Location value split the headers" || pass
# Insert with its read-back confirmation, then the record on the detail page.
fetch "$work/artefacts/http-insert" --data 'product=3&author=Eva+%3Ci%3E&body=Nice+%26+cheap' "$p/add.dvc"
if grep -qF '<b id="author">Eva &lt;i&gt;</b>' "$work/artefacts/http-insert.body" &&
   grep -qF '<p id="body">Nice &amp; cheap</p>' "$work/artefacts/http-insert.body"; then pass
else fail "add.dvc: no read-back confirmation"; fi
fetch "$work/artefacts/http-readback" --data 'product=5&author=Read+back&body=newest+%3Cone%3E' "$p/addrb.dvc"
newest=$(admin sql demo shop "SELECT MAX(id) FROM reviews" | tail -1)
grep -qF "<span id=\"review-id\">$newest</span>" "$work/artefacts/http-readback.body" &&
  grep -qF '<p id="body">newest &lt;one&gt;</p>' "$work/artefacts/http-readback.body" && pass ||
  fail "addrb.dvc: the INSERT read-back does not show the new record"
fetch "$work/artefacts/http-insert-shown" "$p/item.htd?id=3"
grep -qF '<b>Eva &lt;i&gt;</b>: Nice &amp; cheap' "$work/artefacts/http-insert-shown.body" && pass ||
  fail "the inserted review is not on the detail page"
# A multipart upload stores the file; it is listed and downloads as sent.
fetch "$work/artefacts/http-upload" -F "upfile=@$work/upload.txt;type=text/plain" "$p/upload.dvc"
[ "$(status_of "$work/artefacts/http-upload")" = 302 ] && pass || fail "upload.dvc: no redirect"
id=$(admin sql demo shop "SELECT MAX(id) FROM files" | tail -1)
fetch "$work/artefacts/http-upload-back" "$p/download.dvc?id=$id"
cmp -s "$work/artefacts/http-upload-back.body" "$work/upload.txt" && pass ||
  fail "the uploaded file does not download as sent"
# An uploaded page goes out as bytes, an attachment that is not sniffed.
printf '<script>alert(1)</script>\n' > "$work/upload.html"
fetch "$work/artefacts/http-upload-html" -F "upfile=@$work/upload.html;type=text/html" "$p/upload.dvc"
id=$(admin sql demo shop "SELECT MAX(id) FROM files" | tail -1)
fetch "$work/artefacts/http-upload-html-back" "$p/download.dvc?id=$id"
h="$work/artefacts/http-upload-html-back.headers"
grep -qi '^Content-type: application/octet-stream' "$h" && grep -qi '^Content-Disposition: attachment' "$h" &&
  grep -qi '^X-Content-Type-Options: nosniff' "$h" && pass ||
  fail "an uploaded text/html file is sent as a page"

# The log entry of a request at level normal: its head line, the address, its errors.
entry=$(all_logs | grep -c '^#-- [ 0-9][0-9]:[0-5][0-9]:[0-5][0-9]\.[0-9 ]* (CGI(Windows) Client v\. 7\.0\.10)$')
[ "$entry" -gt 10 ] && pass || fail "the day's log has $entry entries"
[ -f "$(log_file)" ] && pass || fail "no log file $(log_file)"
