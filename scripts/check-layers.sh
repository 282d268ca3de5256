#!/usr/bin/env bash
# Prints every include in src/ that reaches a layer its folder may not use, and fails if there is one.
# The layers, lowest first: core <- platform <- settings <- widget, menu, prefs <- app. The settings
# file is reached only through the settings layer: nothing above it includes the profile engine
# (platform/profile_*).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

declare -A allowed=(
    [core]="core"
    [platform]="core platform"
    [settings]="core platform settings"
    [widget]="core platform settings widget"
    [menu]="core platform settings menu"
    [prefs]="core platform settings prefs"
    [app]="core platform settings widget menu prefs app"
)

found=0
while IFS=: read -r file line text; do
    layer=${file%%/*}
    [[ $text =~ ^#include\ \"([a-z_]+)/ ]]
    target=${BASH_REMATCH[1]}
    if [[ " ${allowed[$layer]:-} " != *" $target "* ]]; then
        echo "src/$file:$line: $layer may not include $target: $text"
        found=1
    elif [[ $text =~ ^#include\ \"platform/profile_ && " core platform settings " != *" $layer "* ]]; then
        echo "src/$file:$line: only the settings layer may reach the settings file's engine: $text"
        found=1
    fi
done < <(grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' .  | sed 's|^\./||')
exit "$found"
