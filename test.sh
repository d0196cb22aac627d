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
# The test launcher (tests/support/test_launcher.cpp), and for the
# launcher's own tests their judge (tests/launcher/rechter.cpp), adds a line
# "Did not run: <case>: <reason>" to this run's list for each case that did
# not run, as gtest's result file says: skipped, disabled, or (where a
# program crashed or ended early) not known to have run; also for the cases
# of an entry that failed.
export BOEDIX_NIET_GEDRAAID=$PWD/Testing/niet-gedraaid.txt
mkdir -p Testing
: >"$BOEDIX_NIET_GEDRAAID"
# A test run writes nothing into the build tree but CTest's own Testing/:
# two runs on one build would share what it wrote. The listing writes the
# test lists CTest reads from the programs (cmake/testsuites.cmake) before
# the mark is set; a file newer than the mark after the run, a test wrote.
# (The screen tests' pictures go to BOEDIX_SCHERMBEELDEN, else the run's own
# temporary folder: tests/support/schermbeeldmap.h.)
ctest -N >/dev/null
merk=Testing/voor-de-tests
touch "$merk"
ctest --output-on-failure -j"$(nproc)" --timeout 900 2>&1 | tee Testing/ctest-uitvoer.txt || rc=$?
geschreven=$(find . -newer "$merk" -not -type d -not -path './Testing/*')
if [ -n "$geschreven" ]; then
  echo
  echo "The test run wrote into the build tree (a test keeps its files in a temporary folder of its own):"
  printf '%s\n' "$geschreven" | sed 's|^\./|  build/|'
  [ "$rc" -ne 0 ] || rc=1
fi
niet=$(sort -u "$BOEDIX_NIET_GEDRAAID")
# Entries CTest itself counts as skipped (whatever their list says).
entries=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' Testing/ctest-uitvoer.txt || true)
if [ -n "$niet" ] || [ "$entries" != 0 ]; then
  echo
  if [ -n "$niet" ]; then
    echo "$(printf '%s\n' "$niet" | wc -l) test cases did not run:"
    printf '%s\n' "$niet" | sed 's/^Did not run: /  /'
    echo "Why (cases per reason):"
    printf '%s\n' "$niet" | sed 's/^Did not run: [^ ]*: //' | sort | uniq -c | sort -rn
  fi
  [ "$entries" = 0 ] || echo "$entries CTest entries were skipped (see above)."
  if [ "${CI:-}" = true ]; then
    echo "CI: every test case must run here ($entries entries skipped); the run fails."
    [ "$rc" -ne 0 ] || rc=1
  fi
fi
exit $rc
