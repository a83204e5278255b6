#!/usr/bin/env bash
# The program natively on a Wayland desktop: starts Debian's weston headless (pixman renderer,
# a socket and an XDG_RUNTIME_DIR of its own) and runs the program on sample media with Qt's
# Wayland plugin (QT_QPA_PLATFORM=wayland), once on a 1024 x 768 output and once on an
# 800 x 600 one. tests/wayland-check.py waits for the main window on the accessibility bus,
# takes a screenshot with weston-screenshooter, checks that it shows the company picture the
# media holds, and ends the program with File > Exit. Then the settings file it left is read:
#   - MainLeft and MainTop are those of before the run, or still absent after a first start
#     (a Wayland client cannot learn its position, so it stores none);
#   - MainWidth and MainHeight are a window that fits the output (on 800 x 600 the window is
#     maximised: its whole frame is on the screen).
# On 800 x 600 it also uses "HideStatusBar" twice: the window system's full screen covers
# weston's panel, and the panel comes back.
#
#     tests/wayland-check.sh BUILD_DIR
#
# Installs what it needs (Debian: weston qt6-wayland dbus at-spi2-core python3-pyatspi
# python3-pil) when it may; where it cannot run here it prints one line saying why and
# succeeds. Everything it starts has a time limit and is stopped at the end.
set -uo pipefail

build=${1:?usage: tests/wayland-check.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/vantorraads"
mediagen="$build/vantorra-mediagen"
work=$(mktemp -d -t vantorra-wayland.XXXXXX)
weston_pid=""
failures=0

skip() {
    echo "wayland-check: skipped: $*"
    exit 0
}

fail() {
    echo "wayland-check: FAIL: $*"
    failures=$((failures + 1))
}

stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
        weston_pid=""
    fi
}

cleanup() {
    stop_weston
    rm -rf "$work"
}
trap cleanup EXIT

[ -x "$program" ] || { echo "wayland-check: $program is missing" >&2; exit 1; }
[ -x "$mediagen" ] || { echo "wayland-check: $mediagen is missing" >&2; exit 1; }

python=/usr/bin/python3
# shellcheck source=install-or-skip.sh
. "$(dirname "$0")/install-or-skip.sh"
install_or_skip wayland-check "$work/apt.log" weston qt6-wayland dbus at-spi2-core python3-pyatspi python3-pil
for c in weston weston-screenshooter dbus-run-session; do
    command -v "$c" >/dev/null || skip "$c is not installed"
done
timeout 30 "$python" -c 'import pyatspi, PIL' </dev/null >/dev/null 2>&1 || skip "$python cannot import pyatspi and PIL"

timeout 300 "$mediagen" "$work/media" --ad-size 320x414 </dev/null >"$work/mediagen.log" 2>&1 \
    || { echo "wayland-check: vantorra-mediagen failed: $(tail -n 1 "$work/mediagen.log")" >&2; exit 1; }

mkdir -p "$work/home" "$work/runtime" "$work/library"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_SOCKET
socket="vantorra-wayland-$$"

# start_weston WIDTH HEIGHT: weston headless with one output of that size; --debug lets
# weston-screenshooter take screenshots.
start_weston() {
    rm -f "$work/runtime/$socket" "$work/runtime/$socket.lock"
    timeout -k 5 400 weston --backend=headless-backend.so --use-pixman --socket="$socket" \
        --width="$1" --height="$2" --idle-time=0 --debug </dev/null >"$work/weston.log" 2>&1 &
    weston_pid=$!
    local deadline=$((SECONDS + 20))
    until [ -S "$work/runtime/$socket" ] && grep -q "launching.*weston-desktop-shell" "$work/weston.log"; do
        if ! kill -0 "$weston_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            stop_weston
            return 1
        fi
        sleep 0.1
    done
    return 0
}

# setting NAME: the value of NAME in the settings file the program wrote.
setting() {
    sed -n "s/^$1=//p" "$work/config/VantorraAds/VantorraAds.conf" 2>/dev/null | head -n 1
}

# run WIDTH HEIGHT [LEFT TOP]: one run on a WIDTHxHEIGHT output, starting from a settings
# file with the position LEFT, TOP (twips) and a size of 10500 x 7500 twips, or without
# LEFT and TOP from a settings file with nothing stored (a first start).
run() {
    local width=$1 height=$2 left=${3:-} top=${4:-} name="${1}x$2"
    rm -rf "$work/config"
    mkdir -p "$work/config/VantorraAds"
    if [ -n "$left" ]; then
        printf '[Settings]\nMainLeft=%s\nMainTop=%s\nMainWidth=10500\nMainHeight=7500\n' "$left" "$top" \
            >"$work/config/VantorraAds/VantorraAds.conf"
    else
        printf '[Settings]\n' >"$work/config/VantorraAds/VantorraAds.conf"
    fi
    start_weston "$width" "$height" || skip "weston did not start: $(tail -n 1 "$work/weston.log")"
    echo "wayland-check: the program natively under weston (headless, $name) with qt6-wayland"
    echo "wayland-check: settings before the run on $name:" \
        "$(tr '\n' ' ' <"$work/config/VantorraAds/VantorraAds.conf")"

    WAYLAND_DISPLAY="$socket" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=wayland \
        QT_WAYLAND_DISABLE_WINDOWDECORATION=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        VANTORRA_PROGRAM="$program" VANTORRA_MEDIA="$work/media" VANTORRA_LIBRARY="$work/library" \
        VANTORRA_SHOT_NAME="$name" VANTORRA_FULL_SCREEN="$([ "$width" -eq 800 ] && echo 1)" \
        timeout -k 10 240 dbus-run-session -- "$python" "$here/wayland-check.py" "$work" \
        </dev/null 2>"$work/session.log"
    local status=$?
    stop_weston
    # WAYLAND_CHECK_KEEP=DIR keeps the screenshots there.
    if [ -n "${WAYLAND_CHECK_KEEP:-}" ]; then
        cp "$work"/shot-"$name"*.png "$WAYLAND_CHECK_KEEP"/ 2>/dev/null
    fi
    if [ $status -eq 77 ]; then
        skip "the accessibility bus did not come up in the D-Bus session"
    fi
    if [ $status -ne 0 ]; then
        fail "the run on $name (exit $status)"
        grep -v "Failed to set fd limit" "$work/session.log" | tail -n 10 >&2
        [ -f "$work/program-$name.log" ] && tail -n 20 "$work/program-$name.log" >&2
        return
    fi

    echo "wayland-check: settings after the run on $name:" \
        "$(tr '\n' ' ' <"$work/config/VantorraAds/VantorraAds.conf")"
    local key before
    for key in MainLeft MainTop; do
        [ $key = MainLeft ] && before=$left || before=$top
        if [ -z "$before" ]; then
            ! grep -q "^$key=" "$work/config/VantorraAds/VantorraAds.conf" \
                || fail "$name: a first start stored $key=$(setting $key), a position it cannot know"
        else
            [ "$(setting $key)" = "$before" ] || fail "$name: $key is '$(setting $key)', not '$before' as before the run"
        fi
    done
    # The size: a whole window, frame included, on the output (15 twips a pixel at 96 dpi).
    local w h
    w=$(setting MainWidth)
    h=$(setting MainHeight)
    if ! [[ $w =~ ^[0-9]+$ && $h =~ ^[0-9]+$ ]]; then
        fail "$name: the stored size '$w' x '$h' is not whole twips"
    elif [ "$w" -lt 3000 ] || [ "$h" -lt 3000 ] || [ "$w" -gt $((width * 15)) ] || [ "$h" -gt $((height * 15)) ]; then
        fail "$name: the stored size $w x $h twips is not a window on a $name output"
    elif [ "$width" -ne 800 ] && { [ "$w" -ne 11965 ] || [ "$h" -ne 9235 ]; }; then
        # Off the design's screen the window takes the size computed from the layout, its
        # frame (the decorations Qt draws) included.
        fail "$name: the stored size $w x $h twips is not the layout's 11965 x 9235 with the frame"
    fi
}

# With the position and size a run on X11 stored: the position stays, the size is stored.
run 1024 768 1500 750
# A first start on the design's screen: the window would take the screen's size with its
# frame around it; maximised, all of it is on the screen. No position is stored.
# "HideStatusBar" covers the screen, desktop panel included, and the second use ends it.
run 800 600

if [ $failures -ne 0 ]; then
    echo "wayland-check: $failures failures" >&2
    exit 1
fi
echo "wayland-check: passed"
