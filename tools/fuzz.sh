#!/bin/bash
# Runs every fuzzer of the sanitizer build, side by side. Each keeps what it has learnt, and any input that breaks it,
# in build-sanitize/fuzz/NAME/; it starts from the inputs in tests/fuzz/NAME/, if there are any.
#
# usage: tools/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."

readonly seconds=$1

fuzz() {
    local name=$1 folder=build-sanitize/fuzz/$1 seeds=()
    mkdir -p "$folder/corpus"
    [ ! -d "tests/fuzz/$name" ] || seeds=("tests/fuzz/$name")
    if "build-sanitize/bin/${name}_fuzz" -max_total_time="$seconds" -timeout=60 -close_fd_mask=3 \
        -artifact_prefix="$folder/" "$folder/corpus" "${seeds[@]}" >"$folder/log" 2>&1; then
        echo "$name: $(grep '^Done' "$folder/log")"
    else
        tail -n 60 "$folder/log"
        return 1
    fi
}

runs=()
for source in tests/fuzz/*.cpp; do
    fuzz "$(basename "$source" .cpp)" &
    runs+=($!)
done
status=0
for run in "${runs[@]}"; do
    wait "$run" || status=1
done
exit $status
