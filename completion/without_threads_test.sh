#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The searches side by side still answer, the same, when no thread can be started: the tests
# of the parts run where the process may have no other thread (ulimit -u 1 for a user with
# processes of its own, or for "nobody" when run as root, whom the limit does not bind).
#   without_threads_test.sh COMPLETION_TESTS
set -eu
tests=$1
filter='GlpkSolverTest.SearchesSideBySide*:CompletionPartitionTest.TheSearchInParts*'
out=$(mktemp)
trap 'rm -f "$out"' EXIT
chmod 666 "$out"
run='ulimit -u 1; exec "$0" --gtest_filter="$1" >"$2" 2>&1'
status=0
if [ "$(id -u)" = 0 ]; then
  as_nobody='setpriv --reuid=65534 --regid=65534 --clear-groups'
  # Where "nobody" cannot reach the tests (a checkout under a private home), there is
  # nothing to run them as.
  if ! $as_nobody test -x "$tests"; then
    echo "skipped: user nobody cannot run $tests"
    exit 77
  fi
  $as_nobody bash -c "$run" "$tests" "$filter" "$out" || status=$?
else
  bash -c "$run" "$tests" "$filter" "$out" || status=$?
fi
cat "$out"
grep -q 'PASSED  \] 2 tests' "$out"
exit "$status"
