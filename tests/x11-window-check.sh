#!/usr/bin/env bash
# What the window system is told of the program's windows, read back from the X server: starts
# Xvfb with a real window manager (openbox), runs the program on sample media and checks
#   - that the About box and the help window are transient for the main window
#     (WM_TRANSIENT_FOR names it) and of the dialog type;
#   - that a click on the main window leaves each of them above it (the window manager's
#     stacking order, _NET_CLIENT_LIST_STACKING);
#   - that a stored position with the frame off the screen (MainLeft=-45, MainTop=-450, the
#     frame's own offset as a run on a Wayland desktop with client-side decorations reported
#     it) opens the main window with its whole frame, and so its menu bar, on the screen;
#   - that a first start on an 800 x 600 screen gives a window whose frame is the whole
#     screen, and that File > Exit stores that geometry (0, 0, 12000 x 9000 twips).
#
#     tests/x11-window-check.sh BUILD_DIR
#
# Installs what it needs (Debian: xvfb openbox x11-utils xdotool) when it may; where it cannot
# run here it prints one line saying why and succeeds. Everything it starts has a time limit
# and is stopped at the end.
set -uo pipefail

build=${1:?usage: tests/x11-window-check.sh BUILD_DIR}
program="$build/vantorraads"
mediagen="$build/vantorra-mediagen"
work=$(mktemp -d -t vantorra-x11.XXXXXX)
pids=()
failures=0

skip() {
    echo "x11-window-check: skipped: $*"
    exit 0
}

fail() {
    echo "x11-window-check: FAIL: $*"
    failures=$((failures + 1))
}

cleanup() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null
    done
    for p in "${pids[@]}"; do
        wait "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

[ -x "$program" ] || { echo "x11-window-check: $program is missing" >&2; exit 1; }
[ -x "$mediagen" ] || { echo "x11-window-check: $mediagen is missing" >&2; exit 1; }

# shellcheck source=install-or-skip.sh
. "$(dirname "$0")/install-or-skip.sh"
install_or_skip x11-window-check "$work/apt.log" xvfb openbox x11-utils xdotool
for c in Xvfb openbox xprop xwininfo xdotool; do
    command -v "$c" >/dev/null || skip "$c is not installed"
done

# waits SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

display=""
for n in $(seq 141 200); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || skip "no free X display number between 141 and 200"
export DISPLAY=":$display"
screen_width=1024 screen_height=768
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 15 test -e "/tmp/.X11-unix/X$display" || skip "Xvfb did not start: $(tail -n 1 "$work/xvfb.log")"
mkdir -p "$work/home" "$work/config" "$work/runtime" "$work/library"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
openbox </dev/null >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || skip "openbox did not start: $(tail -n 1 "$work/openbox.log")"

timeout 300 "$mediagen" "$work/media" --ad-size 320x414 </dev/null >"$work/mediagen.log" 2>&1 \
    || { echo "x11-window-check: vantorra-mediagen failed: $(tail -n 1 "$work/mediagen.log")" >&2; exit 1; }

# The settings a run on a Wayland desktop left: the title bar and the menu bar would be above
# the screen at that position.
mkdir -p "$work/config/VantorraAds"
printf '[Settings]\nMainLeft=-45\nMainTop=-450\n' >"$work/config/VantorraAds/VantorraAds.conf"

echo "x11-window-check: the program's windows under openbox on display $DISPLAY"
QT_QPA_PLATFORM=xcb timeout -k 5 180 "$program" --media "$work/media" --library "$work/library" \
    </dev/null >"$work/program.log" 2>&1 &
program1=$!
pids+=($program1)
title="Vantorra Ads of the 50's & 60's"
# The main window: the visible window of the program's title that is not the splash screen
# (which has the same title and shows first).
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name "^${title}\$"); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_SPLASH || { echo "$w"; return 0; }
    done
    return 1
}
wait_for 60 main_window \
    || { echo "x11-window-check: the main window did not come up: $(tail -n 3 "$work/program.log")" >&2; exit 1; }
main=$(main_window)

# The whole frame on the screen: the client area's place on the screen (xwininfo's absolute
# corner; xdotool adds the frame's offset once more under a reparenting window manager) less
# the frame around it (the window manager's _NET_FRAME_EXTENTS: left, right, top, bottom).
frame_on_screen() {
    local extents info
    info=$(xwininfo -id "$main") || return 1
    X=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/^ *Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/^ *Height: *//p')
    [ -n "$X" ] && [ -n "$Y" ] && [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || return 1
    extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d ,)
    [ -n "$extents" ] || return 1
    set -- $extents
    frame="$((X - $1)),$((Y - $3)) $((WIDTH + $1 + $2))x$((HEIGHT + $3 + $4))"
    [ $((X - $1)) -ge 0 ] && [ $((Y - $3)) -ge 0 ] \
        && [ $((X + WIDTH + $2)) -le "$screen_width" ] && [ $((Y + HEIGHT + $4)) -le "$screen_height" ]
}
if wait_for 10 frame_on_screen; then
    frame_on_screen
    echo "x11-window-check: stored at -45, -450 twips, the main window's frame is at $frame, on the screen"
else
    frame_on_screen
    fail "stored at -45, -450 twips, the main window's frame is at ${frame:-an unknown place}, not all on the 1024x768 screen"
fi

# activate WINDOW: gives WINDOW the focus and waits until the window manager says it has it.
activate() {
    xdotool windowactivate "$1" >/dev/null 2>&1
    wait_for 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $1 ]"
}

# The window ids of the stacking order, bottom first, in decimal.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done
}

# above WINDOW OTHER: WINDOW stands higher than OTHER in the stacking order.
above() {
    local order
    order=$(stacking)
    local a b
    a=$(echo "$order" | grep -n -x "$1" | cut -d: -f1)
    b=$(echo "$order" | grep -n -x "$2" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# check_owned NAME WINDOW: transient for the main window, of the dialog type, and above it
# after a click on the main window.
check_owned() {
    local name=$1 win=$2
    local transient type
    transient=$(xprop -id "$win" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
    type=$(xprop -id "$win" _NET_WM_WINDOW_TYPE)
    echo "x11-window-check: $name: WM_TRANSIENT_FOR ${transient:-not set}, ${type#*= }"
    if [ -z "$transient" ] || [ $((transient)) -ne "$main" ]; then
        fail "$name is not transient for the main window ($(printf '0x%x' "$main"))"
    fi
    case "$type" in
        *_NET_WM_WINDOW_TYPE_DIALOG*) ;;
        *) fail "$name is not of the dialog type: $type" ;;
    esac
    # A click where the main window shows and the box does not: the top left of the main
    # window's picture area, below its menu bar.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove "$((X + 12))" "$((Y + 60))" click 1
    if wait_for 3 above "$main" "$win"; then
        fail "a click on the main window raised it over $name"
    elif ! above "$win" "$main"; then
        fail "$name is not above the main window in the stacking order"
    else
        echo "x11-window-check: $name stays above the main window after a click on it"
    fi
}

# The About box, from Help > About.
activate "$main" || fail "the main window did not take the focus"
xdotool key --clearmodifiers alt+h a
wait_for 15 sh -c 'xdotool search --onlyvisible --name "^About Vantorra Ads$" | grep -q .' \
    || { echo "x11-window-check: the About box did not come up" >&2; exit 1; }
about=$(xdotool search --onlyvisible --name "^About Vantorra Ads$" | head -n 1)
check_owned "the About box" "$about"
activate "$about" || fail "the About box did not take the focus"
xdotool key --clearmodifiers space
wait_for 10 sh -c '! xdotool search --onlyvisible --name "^About Vantorra Ads$" | grep -q .' \
    || fail "the About box did not close on the space bar (its OK button has the focus)"

# The help window, from Help > Contents.
activate "$main" || fail "the main window did not take the focus"
xdotool key --clearmodifiers alt+h c
wait_for 15 sh -c "xdotool search --onlyvisible --name \" Help\\\$\" | grep -q ." \
    || { echo "x11-window-check: the help window did not come up" >&2; exit 1; }
help=$(xdotool search --onlyvisible --name " Help\$" | head -n 1)
check_owned "the help window" "$help"

# ---- a first start on the design's screen, 800 x 600 ------------------------------------------
# One program at a time (the second would find the first one's instance lock).
kill "$program1" 2>/dev/null
wait "$program1" 2>/dev/null
display=""
for n in $(seq $((${DISPLAY#:} + 1)) 200); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || skip "no second free X display number up to 200"
export DISPLAY=":$display"
screen_width=800 screen_height=600
Xvfb "$DISPLAY" -screen 0 800x600x24 -nolisten tcp </dev/null >"$work/xvfb2.log" 2>&1 &
pids+=($!)
wait_for 15 test -e "/tmp/.X11-unix/X$display" || skip "the second Xvfb did not start: $(tail -n 1 "$work/xvfb2.log")"
openbox </dev/null >"$work/openbox2.log" 2>&1 &
pids+=($!)
wait_for 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || skip "openbox did not start on $DISPLAY: $(tail -n 1 "$work/openbox2.log")"
rm -rf "$work/config" "$work/library"
mkdir -p "$work/config" "$work/library"
echo "x11-window-check: a first start on an 800 x 600 screen, display $DISPLAY"
QT_QPA_PLATFORM=xcb timeout -k 5 180 "$program" --media "$work/media" --library "$work/library" \
    </dev/null >"$work/program2.log" 2>&1 &
program2=$!
pids+=($program2)
wait_for 60 main_window \
    || { echo "x11-window-check: the main window did not come up: $(tail -n 3 "$work/program2.log")" >&2; exit 1; }
main=$(main_window)
# The frame takes the whole screen (the window manager puts the frame's top-left corner at 0, 0).
whole_screen() {
    frame_on_screen && [ "$frame" = "0,0 800x600" ]
}
if wait_for 10 whole_screen; then
    echo "x11-window-check: the main window's frame is at $frame, the whole screen"
else
    frame_on_screen
    fail "on 800 x 600 the main window's frame is at ${frame:-an unknown place}, not the whole screen"
fi
# File > Exit stores the geometry.
activate "$main" || fail "the main window did not take the focus"
xdotool key --clearmodifiers alt+f e
wait_for 20 sh -c "! kill -0 $program2 2>/dev/null" || fail "File > Exit did not end the program"
conf="$work/config/VantorraAds/VantorraAds.conf"
stored=$(grep -E '^Main(Left|Top|Width|Height)=' "$conf" 2>/dev/null | sort | tr '\n' ' ')
echo "x11-window-check: stored after File > Exit: ${stored:-nothing}"
[ "$stored" = "MainHeight=9000 MainLeft=0 MainTop=0 MainWidth=12000 " ] \
    || fail "on 800 x 600 the stored geometry is '${stored:-nothing}', not 0, 0, 12000 x 9000"

if [ $failures -ne 0 ]; then
    echo "x11-window-check: $failures failures; the program's output:" >&2
    tail -n 20 "$work/program.log" >&2
    exit 1
fi
echo "x11-window-check: passed"
