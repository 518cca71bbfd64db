#!/bin/sh
# Two runs of the refusal test at once over one scratch folder, round after round, as two test runs in one
# build tree would: both must pass every round, and neither may leave anything in the folder.
# Usage: CheckAreaIncludesSideBySide.sh <cmake> <CheckAreaIncludes.cmake> <fixture> <CheckAreaIncludesTest.cmake>
#        <scratch> <rounds>
set -u
CMAKE="$1" CHECK="$2" FIXTURE="$3" REFUSALS="$4" ROUNDS="$6"
mkdir -p "$5"
# The folder the two runs share is this run's own, so that two suite runs do not share it either.
SHARED="$(mktemp -d "$5/side-by-side.XXXXXX")" || exit 1
LOGS="$(mktemp -d)" || exit 1
trap 'rm -rf "$SHARED" "$LOGS"' EXIT
refusals() {
    "$CMAKE" -DCHECK="$CHECK" -DFIXTURE="$FIXTURE" -DSCRATCH="$SHARED" -P "$REFUSALS" >"$LOGS/$1" 2>&1
}
status=0
round=1
while [ "$round" -le "$ROUNDS" ]; do
    refusals first & first=$!
    refusals second & second=$!
    for run in first second; do
        eval "pid=\$$run"
        if ! wait "$pid"; then
            echo "round $round: the $run run failed:"
            cat "$LOGS/$run"
            status=1
        fi
    done
    left="$(ls -A "$SHARED" | tr '\n' ' ')"
    if [ -n "$left" ]; then
        echo "round $round: the runs left behind: $left"
        status=1
    fi
    round=$((round + 1))
done
exit $status
