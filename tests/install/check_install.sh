#!/bin/sh
# Installs the build tree into a fresh folder and checks what lands where: the programs, every
# file the build put beside them in the data folder (byte for byte; the user guide and the help
# page among them), the manual pages (byte for byte, and man finds them in the installation),
# the icon in every size with its pixel size, and the desktop entry, which must validate and
# name an installed icon. Nothing else may be installed.
#
#   check_install.sh --cmake CMAKE --build DIR --runtime DIR --validate COMMAND
#                    --bindir BIN --datadir DATA --programs "NAMES" --modules "FILES"
#                    --data "FILES" --icons "SIZES" [--mandir MAN --man-built DIR --man "PAGES"]
set -u
export LC_ALL=C

while [ $# -gt 1 ]; do
    case "$1" in
    --cmake) cmake=$2 ;;
    --build) build=$2 ;;
    --runtime) runtime=$2 ;;
    --validate) validate=$2 ;;
    --bindir) bindir=$2 ;;
    --datadir) datadir=$2 ;;
    --programs) programs=$2 ;;
    --modules) modules=$2 ;;
    --data) data=$2 ;;
    --icons) icons=$2 ;;
    --mandir) mandir=$2 ;;
    --man-built) man_built=$2 ;;
    --man) man=$2 ;;
    *) echo "check_install.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
expected="$work/expected"
: >"$expected"
expect() {
    echo "$1" >>"$expected"
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: cmake --install (is the whole tree built?)"
    exit 1
fi

# The programs, and the driver runs from the installed folder.
for program in $programs; do
    expect "$bindir/$program"
    [ -x "$prefix/$bindir/$program" ] || fail "$bindir/$program is not installed"
done
result=$(HOME="$prefix" XDG_CONFIG_HOME="$prefix" "$prefix/$bindir/rafterline-cli" --model 7315 2 + 3 =)
case "$result" in
*"|      5.|"*) ;;
*) fail "the installed rafterline-cli printed \"$result\" for 2 + 3 =" ;;
esac

# The modules the programs load, and the driver finds its settings module from the installed
# folder: the model chosen is kept in the settings file.
for module in ${modules:-}; do
    expect "$module"
    [ -f "$prefix/$module" ] || fail "$module is not installed"
done
if [ -n "${modules:-}" ]; then
    result=$("$prefix/$bindir/rafterline-cli" --settings "$work/settings.ini" --model 7355 2 + 3 = 2>&1)
    case "$result" in
    *"|      5.|"*) ;;
    *) fail "the installed rafterline-cli --settings printed \"$result\" for 2 + 3 =" ;;
    esac
    grep -q 7355 "$work/settings.ini" 2>/dev/null ||
        fail "the installed rafterline-cli --settings kept no model in the settings file"
fi

# The data folder holds what the build put beside the program, unchanged; a picture, layout
# or font beside the program that an installation leaves out is reported too.
for file in $data; do
    expect "$datadir/rafterline/$file"
    cmp -s "$runtime/$file" "$prefix/$datadir/rafterline/$file" ||
        fail "$datadir/rafterline/$file is missing or differs from the build's"
done
for built in "$runtime"/*.jpg "$runtime"/*.gif "$runtime"/*.json "$runtime"/*.ttf "$runtime"/*.txt \
    "$runtime"/*.pdf "$runtime"/*.htm; do
    [ -e "$built" ] || continue
    name=${built##*/}
    [ -e "$prefix/$datadir/rafterline/$name" ] || fail "$name beside the program is not installed"
done

# The manual pages, in section 1 of the installation's manual folder, where man finds them by
# name once that folder is on its path.
for page in ${man:-}; do
    expect "$mandir/man1/$page"
    cmp -s "$man_built/$page" "$prefix/$mandir/man1/$page" ||
        fail "$mandir/man1/$page is missing or differs from the build's"
    name=${page%.1}
    found=$(MANPATH="$prefix/$mandir" man -w "$name" 2>/dev/null)
    [ "$found" = "$prefix/$mandir/man1/$page" ] ||
        fail "man -w $name finds \"$found\" in the installation, not its page"
done

# A PNG's header: the signature, then the IHDR chunk with width, height, bit depth and colour
# type (6: RGB with alpha).
png_header() {
    od -An -tu1 -N26 "$1" | tr -s ' \n' '  '
}
for size in $icons; do
    icon="$datadir/icons/hicolor/${size}x$size/apps/rafterline.png"
    expect "$icon"
    if [ ! -f "$prefix/$icon" ]; then
        fail "$icon is not installed"
        continue
    fi
    # shellcheck disable=SC2046 # one positional parameter per byte
    set -- $(png_header "$prefix/$icon")
    signature="$1 $2 $3 $4 $5 $6 $7 $8"
    shift 16
    width=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
    height=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    colour=${10}
    [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$icon is no PNG"
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "$icon is $width x $height pixels"
    fi
    [ "$colour" -eq 6 ] || fail "$icon has no alpha channel (colour type $colour)"
    cmp -s "$runtime/icons/hicolor/${size}x$size/apps/rafterline.png" "$prefix/$icon" ||
        fail "$icon differs from the build's"
done

# The desktop entry validates where it is installed and names the installed icon and program.
entry="$datadir/applications/rafterline.desktop"
expect "$entry"
if [ -f "$prefix/$entry" ]; then
    if ! report=$($validate "$prefix/$entry" 2>&1) || [ -n "$report" ]; then
        fail "desktop-file-validate: ${report:-failed (is desktop-file-utils installed?)}"
    fi
    icon_name=$(sed -n 's/^Icon=//p' "$prefix/$entry")
    for size in $icons; do
        [ -f "$prefix/$datadir/icons/hicolor/${size}x$size/apps/$icon_name.png" ] ||
            fail "the entry's icon \"$icon_name\" is not installed at ${size}x$size"
    done
    # The program itself is checked above once its target exists.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$entry")
    [ "$exec_name" = rafterline ] || fail "the entry runs \"$exec_name\", not rafterline"
else
    fail "$entry is not installed"
fi

# Nothing else is installed.
sort "$expected" >"$work/expected.sorted"
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -23 - "$work/expected.sorted" | tr '\n' ' ')
[ -z "$unexpected" ] || fail "installed but not expected: $unexpected"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed and checked: $(cd "$prefix" && find . -type f | wc -l) files"
