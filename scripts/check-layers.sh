#!/usr/bin/env bash
# Checks that #include lines keep the layers' direction: each layer includes
# only what lies below it (app > scenes > game > content > platform), and the
# third-party engines stay inside the one engine folder that wraps each.
# Linking catches most of this too, but only for code that is called; an
# include that reaches upwards for a type or an inline function links fine.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0

# forbid WHERE PATTERN WHY [ALLOWED_DIR...]: no file under WHERE (outside the
# allowed folders) may include a header whose name matches PATTERN.
forbid() {
    local where=$1 pattern=$2 why=$3
    shift 3
    local prune=()
    for allowed in "$@"; do prune+=(-path "$allowed" -prune -o); done
    local hits
    hits=$(find $where "${prune[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
           xargs -0 grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" || true)
    if [[ -n "$hits" ]]; then
        echo "check-layers: $why" >&2
        echo "$hits" >&2
        failed=1
    fi
}

forbid platform 'app/|scenes/|game/|content/|tests/' "the engine includes nothing above it"
forbid content 'app/|scenes/|game/|tests/' "content includes only the engine"
forbid game 'app/|scenes/|tests/' "game code includes no scene, program or test"
forbid scenes 'app/|tests/' "scenes include no program or test code"
forbid "app scenes game content platform" 'SDL' "only platform/sdl includes SDL" platform/sdl
forbid "app scenes game content platform tests" 'box2d/' "only the benchmarks include Box2D"
forbid "app scenes game content platform" 'sqlite3' "only platform/store includes SQLite" \
    platform/store
forbid tests/platform 'app/|scenes/|game/|content/' "engine tests include only the engine"
forbid tests/content 'app/|scenes/|game/' "content tests include only content and the engine"

if ((failed)); then exit 1; fi
echo "check-layers: includes keep the layers' direction"
