#!/bin/sh
# check_man_pages.sh DIR PAGE...: each page renders with man(1) without a warning from groff,
# names its program in NAME and has the sections a reader looks for.
set -u
dir=$1
shift
failures=0
for page in "$@"; do
    name=${page%.1}
    file="$dir/$page"
    if [ ! -s "$file" ]; then
        echo "FAIL: $file is missing or empty"
        failures=$((failures + 1))
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | col -b)
    [ -z "$warnings" ] || { echo "FAIL: $page: $warnings"; failures=$((failures + 1)); }
    for heading in NAME VERSION FILES "SEE ALSO"; do
        printf '%s\n' "$text" | grep -qx "$heading" ||
            { echo "FAIL: $page has no section $heading"; failures=$((failures + 1)); }
    done
    printf '%s\n' "$text" | grep -Eq "^ *$name +- " ||
        { echo "FAIL: $page does not name $name"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "checked: $*"
