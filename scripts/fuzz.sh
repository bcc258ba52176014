#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each over its corpus.
#
#   scripts/fuzz.sh                 a short run of each, as CI does
#   scripts/fuzz.sh 1000000 4       a million inputs each, on 4 processes
#
# New inputs are kept in a scratch folder, not in fuzz/corpus/; an input
# that fails is written to build/fuzz/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-}
jobs=${2:-1}

cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz

# target and its short-run count (opening a store file is slow: a few ms)
for entry in options:200000 text_clean:200000 store_open:3000 store_log_pair:3000 replay_read:100000; do
    target=${entry%%:*}
    count=${runs:-${entry##*:}}
    scratch=$(mktemp -d)
    echo "fuzz: $target, $count inputs on $jobs process(es)"
    if ((jobs > 1)); then
        # Each worker runs its share; libFuzzer writes one log per worker.
        (cd "$scratch" && "$OLDPWD/build/fuzz/${target}_fuzz" -runs=$((count / jobs)) \
            -jobs="$jobs" -workers="$jobs" -print_final_stats=1 \
            -artifact_prefix="$OLDPWD/build/fuzz/" "$scratch" "$OLDPWD/fuzz/corpus/$target" \
            >/dev/null 2>&1) || { cat "$scratch"/fuzz-*.log | tail -n 40; exit 1; }
        grep -h "stat::number_of_executed_units" "$scratch"/fuzz-*.log |
            awk -v t="$target" '{n += $2} END {print "fuzz: " t ": " n " inputs, no failure"}'
    else
        status=0
        build/fuzz/"${target}"_fuzz -runs="$count" -print_final_stats=1 \
            -artifact_prefix=build/fuzz/ "$scratch" fuzz/corpus/"$target" >"$scratch.log" 2>&1 ||
            status=$?
        if ((status != 0)); then
            tail -n 40 "$scratch.log"
            rm -rf "$scratch" "$scratch.log"
            exit 1
        fi
        awk -v t="$target" '/stat::number_of_executed_units/ {print "fuzz: " t ": " $2 " inputs, no failure"}' "$scratch.log"
        rm -f "$scratch.log"
    fi
    rm -rf "$scratch"
done
