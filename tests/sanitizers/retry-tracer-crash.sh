#!/bin/sh
# Runs a test under the sanitizers. The leak checker's own stop-the-world tracer now and then crashes
# at exit ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal error") after every test
# function has passed: that says nothing about the code under test. Such a run, with no sanitizer
# report and no failed test in its output, runs once more; anything else keeps its result.
out=$(mktemp)
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ "$rc" -ne 0 ] && grep -q 'Tracer caught signal' "$out" &&
  grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
  ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|^FAIL!' "$out"; then
  echo "retry-tracer-crash: the leak checker's tracer crashed after a clean run; running once more"
  "$@"
  rc=$?
fi
rm -f "$out"
exit "$rc"
