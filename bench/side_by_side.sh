#!/usr/bin/env bash
# Runs the benchmarks of two builds one after the other on the same cores,
# so that a before and an after share the machine's load, and writes the
# "where it stands" table of docs/performance.md from what they measured:
#
#   bench/side_by_side.sh [--doc] OTHER_BUILD [THIS_BUILD]
#
# OTHER_BUILD is the build directory of the commit to compare with (a
# worktree of it built with the default preset); THIS_BUILD defaults to
# build/default. The table goes to the standard output; with --doc it also
# replaces the table in docs/performance.md. The raw results stay in a
# folder the last line names. Needs Xvfb for the start-up part.
set -u
doc=
if [[ ${1:-} == --doc ]]; then doc=docs/performance.md; shift; fi
before=${1:?usage: bench/side_by_side.sh [--doc] OTHER_BUILD [THIS_BUILD]}
after=${2:-build/default}
cd "$(dirname "$0")/.."
results=$(mktemp -d -t spin-side-by-side-XXXX)
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
core=${SPIN_BENCH_CORE:-3}

# bench NAME BUILD FOLDER [ARGS...]: one benchmark program, its medians to
# the screen and its JSON to the folder.
bench() {
    local name=$1 build=$2 folder=$3
    shift 3
    taskset -c "$core" "$build/bench/bench_$name" "$@" \
        --benchmark_out="$folder/$name.json" --benchmark_out_format=json 2>/dev/null |
        grep -E "median|grows as"
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load $load on $(nproc) cores, $(date -u +%FT%TZ)"
for role in before after; do
    build=$before
    [[ $role == after ]] && build=$after
    folder=$results/$role
    mkdir -p "$folder"
    echo "== $build"
    bench match_floor "$build" "$folder" "${repeat[@]}"
    bench physics_step "$build" "$folder" "${repeat[@]}"
    bench match_step "$build" "$folder" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true
    SDL_VIDEODRIVER=offscreen bench render_frame "$build" "$folder" \
        --benchmark_filter=FrameAgainstBare
    /usr/bin/time -o "$folder/headless_piloted.time" -f "%e s, %M KB" taskset -c "$core" \
        "$build/spinarena" --headless --autoplay --seconds 600 --seed 1
    /usr/bin/time -o "$folder/headless_match.time" -f "%e s, %M KB" taskset -c "$core" \
        "$build/spinarena" --headless --scene InGame --seconds 600 --seed 1
    echo "headless 600 s, pilot: $(cat "$folder/headless_piloted.time")"
    echo "headless 600 s, match: $(cat "$folder/headless_match.time")"
done
taskset -c 8,9 bench/start_vs_bare.py --runs 11 --build "$after" --before "$before" \
    --json "$results/start.json"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# A build folder's commit, if it sits in a git checkout (<checkout>/build/<preset>).
commit_of() { git -C "$1/../.." rev-parse --short HEAD 2>/dev/null || echo "$1"; }
cat >"$results/builds.json" <<JSON
{"date": "$(date -u +%F)", "load": "$load (at the end $load_after)", "cores": $(nproc),
 "builds": [{"label": "before ($(commit_of "$before"))", "folder": "before", "start": "before"},
            {"label": "after ($(commit_of "$after"))", "folder": "after", "start": "game"}]}
JSON
echo
bench/where_it_stands.py "$results" ${doc:+--doc "$doc"}
echo "results in $results"
