#!/bin/sh
# Runs every worked example of the user guide through the driver and compares the display it
# prints with the one the guide shows. An example in the guide's source is a code block
#   ```example MODEL
#   Keys:    KEY ...
#   Display: |label|main|fraction|annunciators|
#   ```
#
#   guide_examples.sh DRIVER GUIDE.md
set -u
export LC_ALL=C.UTF-8
driver=$1
guide=$2

failures=0
examples=0
model=
keys=
# One example per line: model, tab, keys, tab, display.
list=$(awk '
    /^```example / { model = $2; keys = ""; display = ""; inside = 1; next }
    inside && /^Keys:/ { sub(/^Keys: */, ""); keys = $0; next }
    inside && /^Display:/ { sub(/^Display: */, ""); display = $0; next }
    inside && /^```/ { print model "\t" keys "\t" display; inside = 0 }
' "$guide")
[ -n "$list" ] || { echo "FAIL: the guide $guide has no worked example"; exit 1; }

tab=$(printf '\t')
while IFS="$tab" read -r model keys display; do
    examples=$((examples + 1))
    # The keys are words; none of them may be taken as a pattern.
    set -f
    # shellcheck disable=SC2086 # one argument per key
    actual=$("$driver" --model "$model" $keys 2>&1)
    set +f
    if [ "$actual" != "$display" ]; then
        echo "FAIL: $model: $keys"
        echo "  the guide shows: $display"
        echo "  the driver shows: $actual"
        failures=$((failures + 1))
    fi
done <<LIST
$list
LIST

if [ "$failures" -gt 0 ]; then
    echo "$failures of $examples worked examples differ from the driver"
    exit 1
fi
echo "$examples worked examples agree with the driver"
