#!/usr/bin/env bash
# Screenshots of the real program under a virtual X server: every size, both
# models, both display fonts, the hot-key marks, a feet-inch result, a
# negative exponent, an error, the memory and warning pictures, the program
# on a Wayland compositor, the message of a missing picture, and the tape
# window beside the keypad (empty, with rows, gridlines, a company line, after
# a move, both models) with the first page of a tape printed to PDF, the About
# and Technical Support windows, the message of the Help menu's user guide
# without a PDF viewer, two pages of the user guide's PDF, and the
# preferences and stored values dialogs. Written to screenshots/ (or the
# folder given); ONLY_DIALOGS=1 stops after the dialogs.
#   scripts/screenshots.sh [OUT_DIR]
# Builds the program in build/ and runs it with a private settings folder, so
# the user's own settings are never touched.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/setup-screenshots.sh"
out="${1:-$ROOT/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
program="$ROOT/build/bin/rafterline"
# The program as the sources stand now.
if [[ -f $ROOT/build/build.ninja ]]; then
    cmake --build "$ROOT/build" -j "$JOBS" --target rafterline rafterline-cli guide
else
    configure_and_build build
fi

work="$(mktemp -d)"
display_pid=
cleanup() {
    [[ -n $display_pid ]] && kill "$display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A virtual screen of its own: 1600 x 1400 holds every size, also at twice the scale.
for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    # -noreset: a program started the moment the last one ended would find
    # the server resetting and could not connect.
    Xvfb ":$n" -screen 0 1600x1400x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    display_pid=$!
    export DISPLAY=":$n"
    break
done
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 2

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The keypad window: the tape window carries the same title, and its role.
window_of() {
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [[ $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) == *frmTape* ]] && continue
            echo "$id"
            return
        done
        sleep 0.1
    done
}
# A dialog of the keypad's: titled as the keypad is, told apart by its role.
dialog_of() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Rafterline Pro' 2>/dev/null); do
        [[ $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) =~ frm(Preferences|Constants) ]] &&
            echo "$id" && return
    done
    return 0
}
# The newest window over the keypad KEYPAD_ID (a dialog, or the message it
# shows), none when the keys closed them.
newest_over_keypad() {
    local id last=
    for id in $(xdotool search --onlyvisible --name '^Rafterline Pro' 2>/dev/null); do
        [[ $id == "$1" || $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) == *frmTape* ]] && continue
        last="$id"
    done
    echo "$last"
}
tape_window_of() {
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [[ $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) == *frmTape* ]] && echo "$id" && return
        done
        sleep 0.1
    done
}

# shot NAME MODEL SIZE FONT HOTKEYS KEYS [CLICKS [SETTLE]]: starts the program
# with the settings given, types KEYS on the keypad window, clicks the key
# codes in CLICKS (by their regions in the layout file), waits SETTLE seconds
# (1.2: the last frame and any message hold have run out) and saves the window.
shot() {
    local name="$1" model="$2" size="$3" font="$4" hotkeys="$5" keys="$6" clicks="${7:-}"
    local settle="${8:-1.2}"
    export XDG_CONFIG_HOME="$work/config-$name"
    local ini="$XDG_CONFIG_HOME/Rafterline/rafterline_120_big.ini"
    mkdir -p "$(dirname "$ini")"
    # A first run's settings, as the driver writes them, with the window's choices.
    "$ROOT/build/bin/rafterline-cli" --settings "$ini" --model "$model" >/dev/null
    sed -i -e '/^\(Size\|Font\|Hotkeys\)=/d' "$ini"
    sed -i -e "s/^\[Settings\]\$/[Settings]\nSize=$size\nFont=$font\nHotkeys=$hotkeys/" "$ini"
    QT_SCALE_FACTOR="${SCALE:-1}" "$program" >"$work/$name.log" 2>&1 &
    local pid=$! id
    id="$(window_of '^Rafterline Pro')"
    xdotool windowfocus --sync "$id"
    sleep 0.7 # the start's On/C frame
    [[ -n $keys ]] && xdotool type --window "$id" --delay 120 "$keys"
    local suffix=(_medium _medium _large _huge) code layout
    layout="$ROOT/build/bin/${model}${suffix[$size]}.json"
    for code in $clicks; do
        # The centre of the key's region, from the layout the window uses.
        read -r x y < <(jq -r ".keys[$code].region | \"\\((.left + .width / 2) | floor) \\((.top + .height / 2) | floor)\"" "$layout")
        local menu_height
        menu_height=$(($(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p') - $(jq -r '.photo.top + .photo.height | ceil' "$layout")))
        xdotool mousemove --window "$id" "$x" $((y + menu_height)) click 1
        sleep 0.2
    done
    sleep "$settle"
    import -window "$id" "$out/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$out/$name.png"
}

# The View menu's dialogs. dialog_shot NAME MODEL MENU_KEY [PAGE [KEYS]]:
# starts the program, opens the dialog by the View menu's hot letter, shows
# its page PAGE (0 or 1), types KEYS in it (xdotool key names) and saves the
# topmost window of the dialog's title: the dialog or the message it gave,
# or the keypad window when the keys closed the dialog.
dialog_shot() {
    local name="$1" model="$2" menu_key="$3" page="${4:-0}" keys="${5:-}"
    export XDG_CONFIG_HOME="$work/config-$name"
    local ini="$XDG_CONFIG_HOME/Rafterline/rafterline_120_big.ini"
    mkdir -p "$(dirname "$ini")"
    "$ROOT/build/bin/rafterline-cli" --settings "$ini" --model "$model" >/dev/null
    sed -i -e '/^\(Size\|Font\)=/d' -e 's/^\[Settings\]$/[Settings]\nSize=1\nFont=0/' "$ini"
    "$program" >"$work/$name.log" 2>&1 &
    local pid=$! id dialog
    id="$(window_of '^Rafterline Pro')"
    xdotool windowfocus --sync "$id"
    sleep 0.7
    xdotool key alt+v
    sleep 0.3
    xdotool key "$menu_key"
    for _ in $(seq 50); do
        dialog="$(dialog_of)"
        [[ -n $dialog ]] && break
        sleep 0.1
    done
    sleep 0.3 # mapped before it is given the focus
    xdotool windowfocus --sync "$dialog"
    ((page == 1)) && xdotool key ctrl+Tab
    # shellcheck disable=SC2086
    [[ -n $keys ]] && xdotool key --delay 80 $keys
    sleep 0.8
    dialog="$(newest_over_keypad "$id")"
    # Closed by the keys: the keypad shows what it did.
    import -window "${dialog:-$id}" "$out/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$out/$name.png"
}

dialog_shot preferences-calculator-7315 7315 p
dialog_shot preferences-tape-7315 7315 p 1
dialog_shot stored-values-7315 7315 v
dialog_shot stored-values-7355 7355 v
# A spacing of 0 on centre: refused, with the focus on its box.
dialog_shot stored-values-refused 7315 v 0 'ctrl+a 0 alt+o'
# 1/32 (the option below 1/16, which has the focus) and OK: the keypad shows it.
dialog_shot preferences-ok-1-32 7315 p 0 'Down alt+o'
[[ -n ${ONLY_DIALOGS:-} ]] && exit 0

shot 7315-small-feet-inch 7315 1 0 False '5f3i7\16+2f='
shot 7315-medium-feet-inch 7315 2 0 False '5f3i7\16+2f='
shot 7315-large-feet-inch 7315 3 0 False '5f3i7\16+2f='
shot 7355-small-degrees 7355 1 0 False '3p'
shot 7355-medium-hotkeys 7355 2 0 True '6r12u' 23
shot 7355-large-feet-inch 7355 3 0 False '5f3i7\16+2f='
shot 7315-medium-arial 7315 2 1 False '5f3i7\16+2f='
shot 7315-medium-hotkeys 7315 2 0 True ''
shot 7315-small-negative-exponent 7315 1 0 False '5c\c-8='
shot 7315-small-negative-exponent-arial 7315 1 1 False '5c\c-8='
shot 7315-medium-error 7315 2 0 False '1/0='
# One-digit denominators, and a negative value: 5 1/2" - 9" = -3 1/2".
shot 7315-small-half-negative 7315 1 0 False '5i1\2-9i='
shot 7315-medium-half-negative 7315 2 0 False '5i1\2-9i='
shot 7315-large-half-negative 7315 3 0 False '5i1\2-9i='
shot 7315-large-half-negative-arial 7315 3 1 False '5i1\2-9i='
shot 7315-medium-eighths 7315 2 0 False '1i3\8='
shot 7315-medium-eighths-arial 7315 2 1 False '1i3\8='
shot 7355-large-degrees-arial 7355 3 1 False '3p'
shot 7315-medium-memory 7315 2 0 False '12' 19
shot 7315-medium-warning 7315 2 0 False '9frs'
SCALE=2 shot 7355-small-scaled-2x 7355 1 0 True '5f3i7\16+2f='
shot 7315-medium-conv-frames 7315 2 0 False '' '16 36' 0.1

# The tape window beside the keypad. pair_shot NAME MODEL KEYS [SETTINGS...]:
# starts the program with the tape window shown and the settings lines given,
# types KEYS on the keypad and saves the screen's part that holds both windows.
# MOVE_TO="X Y" moves the keypad first; PRINT_PDF=1 prints the tape to a PDF
# file through the print dialog and renders its first page.
pair_shot() {
    local name="$1" model="$2" keys="$3"
    shift 3
    export XDG_CONFIG_HOME="$work/config-$name"
    local ini="$XDG_CONFIG_HOME/Rafterline/rafterline_120_big.ini" line
    mkdir -p "$(dirname "$ini")" "$work/documents-$name"
    echo "XDG_DOCUMENTS_DIR=\"$work/documents-$name\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
    "$ROOT/build/bin/rafterline-cli" --settings "$ini" --model "$model" >/dev/null
    sed -i -e '/^\(Size\|Font\|ViewTape\)=/d' "$ini"
    for line in Size=1 Font=0 ViewTape=True "$@"; do
        sed -i -e "/^${line%%=*}=/d" -e "s|^\[Settings\]\$|[Settings]\n$line|" "$ini"
    done
    "$program" >"$work/$name.log" 2>&1 &
    local pid=$! id tape
    id="$(window_of '^Rafterline Pro')"
    tape="$(tape_window_of '^Rafterline Pro')"
    xdotool windowfocus --sync "$id"
    sleep 0.7
    [[ -n $keys ]] && xdotool type --window "$id" --delay 80 "$keys"
    if [[ -n ${MOVE_TO:-} ]]; then
        # shellcheck disable=SC2086
        xdotool windowmove "$id" $MOVE_TO
    fi
    sleep 1.2
    local X Y WIDTH HEIGHT left top right bottom
    eval "$(xdotool getwindowgeometry --shell "$id")"
    left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    eval "$(xdotool getwindowgeometry --shell "$tape")"
    ((X < left)) && left=$X
    ((Y < top)) && top=$Y
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$name.png"
    echo "$out/$name.png (tape window at $X,$Y ${WIDTH}x$HEIGHT)"
    if [[ -n ${PRINT_PDF:-} ]]; then
        # Ctrl+P in the tape window: no printer here, so the program says so,
        # then the print dialog offers the PDF file in the documents folder.
        xdotool windowfocus --sync "$tape" key ctrl+p
        sleep 1.5
        xdotool key Return
        sleep 1.5
        import -window root "$out/$name-print-dialog.png"
        echo "$out/$name-print-dialog.png"
        xdotool key Return
        for _ in $(seq 50); do [[ -s $work/documents-$name/tape.pdf ]] && break; sleep 0.1; done
        sleep 0.5
        pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$work/documents-$name/tape.pdf" "$out/$name-pdf-page1"
        echo "$out/$name-pdf-page1.png"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

forty_rows="$(printf '1%.0s+' $(seq 39))1="
pair_shot tape-7315-empty 7315 ''
pair_shot tape-7315-40-rows 7315 "$forty_rows"
pair_shot tape-7315-gridlines 7315 '5f3i7\16+2f=12*3=' GridView=True
PRINT_PDF=1 pair_shot tape-7315-company 7315 '5f3i7\16+2f=6r12ud' \
    'CompanyInfo="Smith Framing, garage at 12 Elm Street"'
MOVE_TO="1150 300" pair_shot tape-7315-moved-right 7315 '2+3='
pair_shot tape-7355-gridlines 7355 '6ip12fud' GridView=True

# The Help menu's windows. help_shot NAME KEY TITLE: opens Help with Alt+H,
# chooses the command of the mnemonic KEY and saves the window titled TITLE.
help_shot() {
    local name="$1" key="$2" title="$3"
    export XDG_CONFIG_HOME="$work/config-$name"
    "$program" >"$work/$name.log" 2>&1 &
    local pid=$! id window
    id="$(window_of '^Rafterline Pro')"
    xdotool windowfocus --sync "$id"
    sleep 0.7
    xdotool key alt+h
    sleep 0.5
    xdotool key "$key"
    window="$(window_of "$title")"
    sleep 0.7
    import -window "$window" "$out/$name.png"
    echo "$out/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
help_shot help-about a '^About Rafterline Pro Software'
help_shot help-technical-support t 'Technical Support$'
# User Guide on a desktop where no program opens PDF files: xdg-mime, first on
# the PATH, knows none.
mkdir -p "$work/no-viewer"
printf '#!/bin/sh\nexit 0\n' >"$work/no-viewer/xdg-mime"
chmod +x "$work/no-viewer/xdg-mime"
PATH="$work/no-viewer:$PATH" help_shot help-user-guide-no-viewer u '^Error$'

# Two pages of the user guide: the opening, and the solvers.
guide="$ROOT/build/bin/UG7315E-G_3617.pdf"
for page in 1 4; do
    pdftoppm -png -r 72 -f "$page" -l "$page" -singlefile "$guide" "$out/user-guide-page-$page"
    echo "$out/user-guide-page-$page.png ($(pdfinfo "$guide" | sed -n 's/^Pages: *//p') pages)"
done

# Where the window opens and whether Always on Top reaches the window system.
export XDG_CONFIG_HOME="$work/config-placement"
mkdir -p "$XDG_CONFIG_HOME/Rafterline"
ini="$XDG_CONFIG_HOME/Rafterline/rafterline_120_big.ini"
"$ROOT/build/bin/rafterline-cli" --settings "$ini" --model 7315 >/dev/null
sed -i -e 's/^AlwaysOnTop=.*/AlwaysOnTop=True/' "$ini"
"$program" >"$work/placement.log" 2>&1 &
pid=$!
id="$(window_of '^Rafterline Pro')"
eval "$(xdotool getwindowgeometry --shell "$id")"
screen_width="$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x.*/\1/p')"
echo "placement: left $X + width $WIDTH = $((X + WIDTH)) (the middle of the screen: $((screen_width / 2))), top $Y"
state="$(xprop -id "$id" _NET_WM_STATE)"
echo "always on top: $state"
kill "$pid"
wait "$pid" 2>/dev/null || true
[[ $((X + WIDTH)) -eq $((screen_width / 2)) && $state == *_NET_WM_STATE_ABOVE* ]]

# The same program on a Wayland compositor (weston without a screen): it
# comes up, and the compositor places it.
export XDG_CONFIG_HOME="$work/config-wayland"
weston --backend=headless-backend.so --use-pixman --shell=desktop-shell.so \
    --socket=rafterline-shots --idle-time=0 --debug --width=1280 --height=1024 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 50); do [[ -S $XDG_RUNTIME_DIR/rafterline-shots ]] && break; sleep 0.1; done
WAYLAND_DISPLAY=rafterline-shots QT_QPA_PLATFORM=wayland "$program" >"$work/wayland.log" 2>&1 &
pid=$!
sleep 3
(cd "$work" && WAYLAND_DISPLAY=rafterline-shots timeout 20 weston-screenshooter)
mv "$work"/wayland-screenshot-*.png "$out/wayland-desktop.png"
echo "$out/wayland-desktop.png"
kill "$pid" "$weston_pid"
wait "$pid" "$weston_pid" 2>/dev/null || true

# A program without its pictures: the message, then the end with a failure.
mkdir -p "$work/bare/bin"
cp "$program" "$work/bare/bin/"
export XDG_CONFIG_HOME="$work/config-bare"
"$work/bare/bin/rafterline" >"$work/bare.log" 2>&1 &
pid=$!
id="$(window_of 'Error locating file')"
sleep 0.5
import -window "$id" "$out/missing-picture.png"
echo "$out/missing-picture.png"
xdotool windowfocus --sync "$id" key Return
status=0
wait "$pid" || status=$?
echo "missing pictures: the program ended with status $status"
[[ $status -ne 0 ]]
