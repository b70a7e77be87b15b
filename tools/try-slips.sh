#!/bin/bash
# Makes, one at a time, the slips that the build is there to refuse: each in a copy of the files that it touches,
# compiling one translation unit with the build's own flags, so that nothing else is rebuilt. Each slip must fail
# with the diagnostic named beside it; a slip that the build cannot refuse must at least be harmless.
#
# usage: tools/try-slips.sh [BUILD_DIR]    (default build; it needs its compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
readonly root=$PWD
readonly database=$(realpath "${1:-build}")/compile_commands.json
work=$(mktemp -d)
readonly work
trap 'rm -rf "$work"' EXIT
failures=0

# The compiler's command for a file of the project, without its output, made to check only.
command_of() {
    local command
    command=$(grep -B1 -F "\"file\": \"$root/$1\"" "$database" | sed -n 's/^ *"command": "\(.*\)",$/\1/p')
    [ -n "$command" ] || { echo "no compile command for $1 in $database" >&2; exit 2; }
    sed -e 's/\\"/"/g' -e 's/ -o [^ ]* -c [^ ]*$//' <<<"$command"
}

# A copy of a project file in the overlay, which quoted includes find before the project's own.
overlay() {
    mkdir -p "$work/overlay/$(dirname "$1")"
    cp "$root/$1" "$work/overlay/$1"
}

# Applies a sed script to the overlay's copy, and fails if it changed nothing.
edit() {
    local file=$work/overlay/$1
    cp "$file" "$file.before"
    sed -i -e "$2" "$file"
    ! cmp -s "$file" "$file.before" || { echo "the slip could not be made in $1" >&2; exit 2; }
    rm "$file.before"
}

# Compiles a file (the overlay's copy if there is one) against the overlay. Prints the diagnostics.
compile() {
    local source=$root/$1
    [ -e "$work/overlay/$1" ] && source=$work/overlay/$1
    (cd "$(dirname "$database")" && eval "$(command_of "$1") -iquote $work/overlay -fsyntax-only $source") 2>&1
}

# usage: refused SLIP FILE PATTERN: compiling FILE must fail with PATTERN among the diagnostics.
refused() {
    local output
    if output=$(compile "$2"); then
        echo "NOT CAUGHT: $1 (compiling $2 succeeded)"
        failures=$((failures + 1))
    elif grep -qE "$3" <<<"$output"; then
        echo "caught: $1, by compiling $2: $(grep -m1 -oE "$3" <<<"$output")"
    else
        echo "NOT CAUGHT AS MEANT: $1 (compiling $2 failed otherwise)"
        head -20 <<<"$output"
        failures=$((failures + 1))
    fi
}

fresh() {
    rm -rf "$work/overlay"
}

# Settings: one row per variable, in the order of the enum.
fresh
overlay rkCode/core/rkGameSettings.cpp
edit rkCode/core/rkGameSettings.cpp '/{GameVariable::kServerMapList,/{h;d};/{GameVariable::kServerMod,/G'
refused "a setting's row out of order" rkCode/core/rkGameSettings.cpp "kSettings has one row for each GameVariable"

fresh
overlay rkCode/core/rkGameSettings.h
edit rkCode/core/rkGameSettings.h 's/^    kWaterReflection,$/&\n    kServerMotd,/'
refused "a setting without a row" rkCode/core/rkGameSettings.cpp "kSettings has one row for each GameVariable"

# Messages: a new type that the header has, and each place that lacks it.
taunt() {
    overlay rkCode/net/rkMessageTypes.h
    edit rkCode/net/rkMessageTypes.h 's/^    kMessageComponentDefinition = 253,$/    kMessageTaunt = 38,\n&/'
    edit rkCode/net/rkMessageTypes.h 's/^    case kMessageComponentDefinition:$/    case kMessageTaunt:\n&/'
}
fresh
taunt
refused "a type of message without a sample" tests/net/TrustTest.cpp \
    "SampleMessages.h:[0-9]+:[0-9]+: error: enumeration value .kMessageTaunt. not handled"
refused "a type of message without a rule" rkCode/net/rkMessageRules.cpp \
    "rkMessageRules.cpp:[0-9]+:[0-9]+: error: enumeration value .kMessageTaunt. not handled"
refused "a type of message that is never read" rkCode/net/rkMessages.cpp \
    "rkMessages.cpp:[0-9]+:[0-9]+: error: enumeration value .kMessageTaunt. not handled"

fresh
taunt
overlay rkCode/net/rkMessageRules.cpp
edit rkCode/net/rkMessageRules.cpp \
    's/^    case kMessageServerKeepAlive:$/    case kMessageTaunt:\n        return {Senders::kAnyPlayer, Reach::kAllMachines};\n&/'
refused "a rule that lets the server pass on what any player says" rkCode/net/rkMessageRules.cpp \
    "may be passed on"

# Components: the count follows the enum, so a new type cannot leave it behind.
fresh
overlay rkCode/entity/rkComponentType.h
edit rkCode/entity/rkComponentType.h 's/^    kCount,/    kJetpack,\n&/'
mkdir -p "$work/overlay/tests"
cat >"$work/overlay/tests/ComponentCount.cpp" <<'EOF'
#include "rkCode/entity/rkComponentType.h"
static_assert(C4::kComponentTypeCount == static_cast<size_t>(C4::ComponentType::kJetpack) + 1);
EOF
if output=$(cd "$(dirname "$database")" && eval "$(command_of rkCode/core/rkGameSettings.cpp) -iquote $work/overlay \
        -fsyntax-only $work/overlay/tests/ComponentCount.cpp" 2>&1); then
    echo "harmless: a type of component added without touching the count, which follows it"
else
    echo "NOT HARMLESS: a new type of component leaves the count behind"
    head -20 <<<"$output"
    failures=$((failures + 1))
fi

exit $((failures > 0))
