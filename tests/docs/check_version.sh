#!/bin/sh
# check_version.sh PROGRAM EXPECTED: PROGRAM --version prints the line EXPECTED and ends with
# status 0, without a display to show a window on.
unset DISPLAY WAYLAND_DISPLAY
out=$("$1" --version) || { echo "FAIL: $1 --version ended with status $?"; exit 1; }
if [ "$out" != "$2" ]; then
    echo "FAIL: $1 --version printed \"$out\", not \"$2\""
    exit 1
fi
echo "$out"
