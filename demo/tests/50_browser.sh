# The browser test (demo/tests/browser.mjs): chromium drives the demo; its screenshots are
# saved under build/web-test/artefacts. Sourced by scripts/web-test.
if node "$tests/browser.mjs" "$base" "$work/artefacts" > "$work/artefacts/browser.txt" 2>&1; then
  pass
else
  fail "browser: $(grep FAIL "$work/artefacts/browser.txt" | tr '\n' ' ')"
fi
