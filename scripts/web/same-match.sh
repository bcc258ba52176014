#!/usr/bin/env bash
# The desktop build and the WebAssembly build under Node.js must play the
# same seeded runs to the same report, bit for bit (docs/replays.md): runs
# each case through both and compares the reports' digests (wall_seconds
# left out, as everywhere).
#
#   scripts/web/same-match.sh NATIVE_PROGRAM NODE_PROGRAM_JS [NODE]
set -euo pipefail
native=$1
wasm=$2
node=${3:-node}
if [[ ! -x $native ]]; then
    echo "same-match: no desktop build at $native (build the default preset first)" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

digest() {
    python3 -c "import json,sys;d=json.load(open(sys.argv[1]));d.pop('wall_seconds');print(json.dumps(d,sort_keys=True))" "$1" | sha256sum | cut -d' ' -f1
}

cases=(
    "--headless --autoplay --seconds 600 --seed 1"
    "--headless --scene InGame --seconds 600 --seed 1"
    "--headless --autoplay --pilot greedy --seconds 300 --seed 7"
)
# Replays: the matches of a piloted run recorded by each build, each played
# back by both.
"$native" --headless --autoplay --seconds 330 --seed 11 --data-dir "$scratch/native-data" >/dev/null
"$node" "$wasm" --headless --autoplay --seconds 330 --seed 12 --data-dir "$scratch/node-data" >/dev/null
for f in "$scratch"/native-data/replays/match-*.replay "$scratch"/node-data/replays/match-*.replay; do
    [[ -f $f ]] && cases+=("--headless --replay $f")
done

failed=0
for args in "${cases[@]}"; do
    # shellcheck disable=SC2086
    "$native" $args --report "$scratch/native.json"
    # shellcheck disable=SC2086
    "$node" "$wasm" $args --report "$scratch/node.json"
    a=$(digest "$scratch/native.json")
    b=$(digest "$scratch/node.json")
    if [[ $a == "$b" ]]; then
        echo "same-match: $args: ${a:0:16} on both"
    else
        echo "same-match: $args: desktop ${a:0:16}, Node.js ${b:0:16}"
        diff <(python3 -m json.tool --sort-keys "$scratch/native.json") \
             <(python3 -m json.tool --sort-keys "$scratch/node.json") | head -n 20 || true
        failed=1
    fi
done
exit $failed
