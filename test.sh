#!/usr/bin/env bash
# Builds everything and runs every test: ./test.sh
# Ends by naming the test cases that did not run and why. Under CI (CI=true)
# a case that did not run fails the run: a green CI means every test ran,
# the rights tests with the tests' own accounts among them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
rc=0
ctest --output-on-failure -j"$(nproc)" --timeout 900 || rc=$?
# The test launcher (tests/support/test_launcher.cpp) ends the output of an
# entry with a skipped case with "Did not run: <case>: <reason>" lines;
# CTest keeps every entry's output in its log of the run.
niet=$(grep -h '^Did not run: ' Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true)
if [ -n "$niet" ]; then
  echo
  echo "$(printf '%s\n' "$niet" | wc -l) test cases did not run:"
  printf '%s\n' "$niet" | sed 's/^Did not run: /  /'
  echo "Why (cases per reason):"
  printf '%s\n' "$niet" | sed 's/^Did not run: [^ ]*: //' | sort | uniq -c | sort -rn
  if [ "${CI:-}" = true ]; then
    echo "CI: every test case must run here; the run fails."
    [ "$rc" -ne 0 ] || rc=1
  fi
fi
exit $rc
