#!/usr/bin/env bash
# Runs the benchmarks of two builds one after the other on the same cores,
# so that a before and an after share the machine's load:
#
#   bench/side_by_side.sh OTHER_BUILD [THIS_BUILD]
#
# OTHER_BUILD is the build directory of the commit to compare with (a
# worktree of it built with the default preset); THIS_BUILD defaults to
# build/default. Needs Xvfb for the start-up part.
set -u
before=${1:?usage: bench/side_by_side.sh OTHER_BUILD [THIS_BUILD]}
after=${2:-build/default}
cd "$(dirname "$0")/.."
repeat="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
medians() { grep -E "median|grows as"; }  # the benchmarks' context goes to stderr

echo "load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores, $(date -u +%FT%TZ)"
for build in "$before" "$after"; do
    echo "== $build"
    taskset -c 3 "$build/bench/bench_match_floor" $repeat 2>/dev/null | medians
    taskset -c 3 "$build/bench/bench_physics_step" $repeat 2>/dev/null | medians
    taskset -c 3 "$build/bench/bench_match_step" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true 2>/dev/null | medians
    /usr/bin/time -f "headless 600 s, pilot: %e s, %M KB" taskset -c 3 \
        "$build/spinarena" --headless --autoplay --seconds 600 --seed 1
    /usr/bin/time -f "headless 600 s, match: %e s, %M KB" taskset -c 3 \
        "$build/spinarena" --headless --scene InGame --seconds 600 --seed 1
done
taskset -c 8,9 bench/start_vs_bare.py --runs 11 --build "$after" --before "$before"
SDL_VIDEODRIVER=offscreen taskset -c 12 "$after/bench/bench_render_frame" \
    --benchmark_filter=FrameAgainstBare 2>/dev/null | medians
