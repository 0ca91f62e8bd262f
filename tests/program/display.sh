#!/bin/sh
# The program with and without somewhere to show its windows.
#
#   display.sh PROGRAM display_unreachable DISPLAY names a display where no X server runs
#   display.sh PROGRAM wayland_then_xcb    QT_QPA_PLATFORM='wayland;xcb' and no display at all
#   display.sh PROGRAM display_option      no DISPLAY, but -display :N for an Xvfb of its own
#   display.sh PROGRAM platform_option     no display, but --platform offscreen
#
# The first two must say the one line and end with status 1 (not a crash); the others must start
# and reach the start-up notice.
set -u
program=$1
case_name=$2
deadline=20 # seconds; far beyond a start, so only a program that does not start fails
line='corvexa: no display to show its windows on; it needs a desktop session (or run it under xvfb-run).'

dir=$(mktemp -d)
app=
xvfb=
display=
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# Runs the command given every tenth of a second until it holds or the deadline passes; whether
# it held.
poll() {
    end=$(($(date +%s) + deadline))
    until "$@"; do
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# Ends a process with SIGTERM; its status.
stop() {
    kill -TERM "$1" 2>/dev/null
    if ! poll gone "$1"; then
        fail "process $1 did not end on SIGTERM"
        kill -KILL "$1" 2>/dev/null
    fi
    wait "$1" 2>/dev/null
}

cleanup() {
    [ -n "$app" ] && stop "$app"
    app=
    if [ -n "$xvfb" ]; then
        # The server ends cleanly on SIGTERM, taking its socket and any lock with it.
        stop "$xvfb" || fail "Xvfb ended with status $? on SIGTERM"
        # A lock names its server: one of a server that took the number since is not ours.
        lock=/tmp/.X$display-lock
        if [ -n "$display" ] && [ "$(tr -d ' \n' 2>/dev/null <"$lock")" = "$xvfb" ]; then
            fail "Xvfb left $lock behind"
            rm -f "$lock"
        fi
        xvfb=
    fi
    rm -rf "$dir"
}
trap 'cleanup; exit 1' INT TERM HUP

# A fresh user: no settings of a former run, no warning about a missing runtime folder.
mkdir -p "$dir/home" "$dir/run"
chmod 700 "$dir/run"
set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$dir/home" \
    XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run"

refused() {
    "$@" </dev/null >"$dir/said" 2>&1
    status=$?
    printf '%s\n' "$line" >"$dir/expected"
    if [ "$status" -ne 1 ] || ! cmp -s "$dir/said" "$dir/expected"; then
        fail "expected the one line and status 1, got status $status and:"
        cat "$dir/said"
    fi
}

dialog_shown() { grep -q '^dialog 0x' "$dir/out" || gone "$app"; }

starts() {
    "$@" </dev/null >"$dir/out" 2>"$dir/err" &
    app=$!
    if ! poll dialog_shown || gone "$app"; then
        fail "the program did not reach its start-up notice; it said:"
        cat "$dir/out" "$dir/err"
    fi
}

case $case_name in
display_unreachable)
    n=87
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
        n=$((n + 1))
    done
    refused "$@" DISPLAY=":$n" "$program"
    ;;
wayland_then_xcb)
    refused "$@" 'QT_QPA_PLATFORM=wayland;xcb' "$program"
    ;;
display_option)
    # -displayfd: the server takes a free number and writes it once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/number" >"$dir/xvfb.log" 2>&1 &
    xvfb=$!
    if poll grep -q '^[0-9][0-9]*$' "$dir/number"; then
        display=$(cat "$dir/number")
        starts "$@" CORVEXA_TEST_DRIVER=1 "$program" -display ":$display"
    else
        fail "Xvfb did not start:"
        cat "$dir/xvfb.log"
    fi
    ;;
platform_option)
    starts "$@" CORVEXA_TEST_DRIVER=1 "$program" --platform offscreen
    ;;
*)
    echo "unknown case $case_name"
    failed=1
    ;;
esac
cleanup
[ "$failed" -eq 0 ] && echo "PASS $case_name"
exit "$failed"
