#!/usr/bin/env bash
# Usage: compare.sh OLD_CLI NEW_CLI [COUNT]
#
# Runs the golden corpus (the worked examples and COUNT random sequences,
# default 4000) through two rafterline-cli builds, in --trace mode and with
# --tape --tape-out one process per sequence, and in --batch mode with and
# without --tape once per model, for both models, and compares stdout,
# stderr, exit status and the saved tape file byte for byte.
# Exit status 0 when identical, 1 when anything differs, 2 for bad usage.
set -euo pipefail

usage() { sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2; }
[[ $# -eq 2 || $# -eq 3 ]] || usage
count=${3:-4000}
[[ $count =~ ^[0-9]+$ ]] || usage
for cli in "$1" "$2"; do
    [[ -x $cli && ! -d $cli ]] || { echo "compare.sh: not an executable: $cli" >&2; exit 2; }
done
old=$(realpath "$1")
new=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# The drivers are single-threaded and short-lived: one per core keeps every
# core busy without making them wait on each other.
jobs=$(nproc 2>/dev/null || echo 2)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/rafterline-golden.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/old" "$tmp/new"

start=$SECONDS
python3 "$here/corpus.py" --random "$count" >"$tmp/corpus.txt"

for side in old new; do
    cli=${!side}
    for model in 7315 7355; do
        # The driver's exit status is data here, not a failure of this script.
        status=0
        "$cli" --model "$model" --batch <"$tmp/corpus.txt" \
            >"$tmp/$side/batch-$model.out" 2>"$tmp/$side/batch-$model.err" || status=$?
        echo "$status" >"$tmp/$side/batch-$model.rc"
        status=0
        "$cli" --model "$model" --batch --tape <"$tmp/corpus.txt" \
            >"$tmp/$side/batch-tape-$model.out" 2>"$tmp/$side/batch-tape-$model.err" || status=$?
        echo "$status" >"$tmp/$side/batch-tape-$model.rc"
        python3 "$here/golden.py" trace "$cli" "$model" "$tmp/corpus.txt" \
            "$tmp/$side/trace-$model.rec" "$jobs"
        python3 "$here/golden.py" tape "$cli" "$model" "$tmp/corpus.txt" \
            "$tmp/$side/tape-$model.rec" "$jobs"
    done
done

status=0
python3 "$here/golden.py" report "$tmp" || status=$?
echo "time: $((SECONDS - start)) s"
exit "$status"
