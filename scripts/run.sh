#!/usr/bin/env bash
# The run command: installs what is missing, builds a release into build/release and starts the
# widget. Without a desktop it starts a private X display with a compositor, saves a screenshot
# of the first frame to build/release/screenshot.png and keeps running until Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh
# Only what building and running need; the test command's tools (window managers, MinGW-w64, clang,
# the validators) are no business of someone who wants the widget.
if [[ -n ${DISPLAY:-} ]]; then
    veyra_install_deps "${VEYRA_BUILD_PACKAGES[@]}"
else
    veyra_install_deps "${VEYRA_BUILD_PACKAGES[@]}" "${VEYRA_DISPLAY_PACKAGES[@]}"
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEYRA_BUILD_TESTS=OFF
# The program and its folder only (with veyra-grab for the screenshot); the benchmark is built by its
# own command.
cmake --build build/release --target planet
planet=$root/build/release/bin/planet
grab=$root/build/release/bin/veyra-grab
screenshot=$root/build/release/screenshot.png

# The widget places its own window, which Wayland does not allow: it runs through XWayland.
if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
    export QT_QPA_PLATFORM=xcb
fi
if [[ -n ${DISPLAY:-} ]]; then
    exec "$planet" "$@"
fi
[[ -n ${WAYLAND_DISPLAY:-} ]] && echo "No XWayland display (DISPLAY is empty); using a private X display instead."

scratch=$(mktemp -d "${TMPDIR:-/tmp}/veyra-run.XXXXXX")
pids=()
# shellcheck disable=SC2317 # called by the trap
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# -displayfd: the server picks a free display number and writes it once it accepts clients.
# setsid keeps Ctrl+C away from the display servers, so the widget is stopped before its display.
setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 +extension Composite -nolisten tcp \
    3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -s $scratch/display ]] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start." >&2; exit 1; }
    sleep 0.1
done
[[ -s $scratch/display ]] || { echo "Xvfb did not report its display." >&2; exit 1; }
DISPLAY=":$(head -n1 "$scratch/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    mkdir -m 0700 "$scratch/runtime"
    export XDG_RUNTIME_DIR=$scratch/runtime
fi

# Without a compositor there is no per-pixel transparency: the planet would sit on black.
setsid xcompmgr >"$scratch/xcompmgr.log" 2>&1 &
pids+=($!)
sleep 0.5
kill -0 "${pids[1]}" 2>/dev/null || { cat "$scratch/xcompmgr.log" >&2; echo "xcompmgr did not start." >&2; exit 1; }

# The widget creates this file once it has painted its first frame.
export VEYRA_FIRST_FRAME_MARKER=$scratch/first-frame
"$planet" "$@" &
planet_pid=$!
pids+=("$planet_pid")
for _ in $(seq 600); do
    [[ -e $VEYRA_FIRST_FRAME_MARKER ]] && break
    if ! kill -0 "$planet_pid" 2>/dev/null; then
        status=0
        wait "$planet_pid" || status=$?
        echo "planet ended (status $status) before it painted anything." >&2
        exit 1
    fi
    sleep 0.1
done
[[ -e $VEYRA_FIRST_FRAME_MARKER ]] || { echo "planet painted nothing within 60 seconds." >&2; exit 1; }
sleep 0.5 # one more frame of the compositor
"$grab" "$screenshot"
echo "Screenshot of the private display $DISPLAY: $screenshot"
echo "Veyra is running there. Press Ctrl+C to stop it."
status=0
wait "$planet_pid" || status=$?
exit "$status"
