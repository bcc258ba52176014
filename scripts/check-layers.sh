#!/usr/bin/env bash
# Checks that #include lines keep the layers' direction: each layer includes
# only what lies below it (app > scenes > game > content > platform), each
# engine module only the modules it links, tests and benchmarks only what
# their programs link, and the third-party libraries stay inside the one
# folder that wraps each. It also reads the game tests' link lists, which
# must name nothing of the scenes.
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
forbid "app scenes game content platform testkit" 'SDL' "only platform/sdl includes SDL" platform/sdl
forbid "app scenes game content platform testkit tests" 'box2d/' "only the benchmarks include Box2D"
forbid "app scenes game content platform" 'sqlite3' "only platform/store includes SQLite" \
    platform/store
# The engine's modules and what each links (platform/CMakeLists.txt); a
# module's tests may also use the headless backend, which runs the testkit's
# worlds.
declare -A module_deps=(
    [core]=""
    [physics]="core" [render]="core" [input]="core" [audio]="core"
    [store]="core" [system]="core" [headless]="core"
    [ui]="core render"
    [sdl]="core render ui input audio system"
)
all_modules="${!module_deps[*]}"
for module in $all_modules; do
    allowed=" $module ${module_deps[$module]} "
    others=()
    for m in $all_modules; do [[ $allowed == *" $m "* ]] || others+=("$m"); done
    others_re=$(IFS='|'; echo "${others[*]}")
    [[ -z $others_re ]] && continue
    forbid "platform/$module" "platform/($others_re)/" \
        "the engine's $module module includes only the modules it links"
    test_others=()
    for m in "${others[@]}"; do [[ $m == headless ]] || test_others+=("$m"); done
    test_re=$(IFS='|'; echo "${test_others[*]}")
    if [[ -d tests/platform/$module && -n $test_re ]]; then
        forbid "tests/platform/$module" "platform/($test_re)/" \
            "the tests of the $module module include only what their program links"
    fi
done

forbid tests/platform 'app/|scenes/|game/|content/' "engine tests include only the engine"
forbid tests/content 'app/|scenes/|game/' "content tests include only content and the engine"
forbid tests/game 'app/|tests/app/' "game tests include no program code"
forbid tests/scenes 'app/|tests/app/' "scene tests include no program code"
# The game's tests build the small scenes they need; what loads the real
# ones (the match fixture, the headless match) is for tests/scenes.
scene_kit='scenes/|tests/scenes/|testkit/(game_match_fixture|headless_match)\.h'
forbid tests/game "$scene_kit" \
    "game tests include nothing of the scenes (a test of the real menu or match goes under tests/scenes)"
forbid testkit "$scene_kit" "only the testkit's scene fixtures include the scenes" \
    testkit/game_match_fixture.h testkit/headless_match.h testkit/headless_match.cpp
forbid testkit 'app/|tests/' "the testkit includes no test and no program"
forbid bench 'tests/' "benchmarks share the testkit, not the tests"
forbid "app scenes game content platform testkit" 'benchmark/|gtest/|gmock/' \
    "only test programs and benchmarks include GoogleTest or Google Benchmark" testkit/world_fixture.h

# A game test program links the game and the testkit's fixtures over it:
# with the scenes' library among its links, a test could use them without
# including a header of theirs (through a fixture's inline code).
game_test_links="spin_game spin_testkit_game spin_testkit_engine"
while IFS= read -r line; do
    if [[ ! $line =~ ^spin_test\((test_game_[a-z_]+)\ LINK\ ([^\)]*)\ SOURCES ]]; then
        echo "check-layers: a game test program whose links this check cannot read (write" \
            "'spin_test(test_game_NAME LINK ... SOURCES' on one line): $line" >&2
        failed=1
        continue
    fi
    for lib in ${BASH_REMATCH[2]}; do
        if [[ " $game_test_links " != *" $lib "* ]]; then
            echo "check-layers: ${BASH_REMATCH[1]} links $lib; game tests link only" \
                "$game_test_links (a test of the scenes goes under tests/scenes)" >&2
            failed=1
        fi
    done
done < <(grep -E '^[[:space:]]*spin_test\([[:space:]]*test_game_' tests/CMakeLists.txt)

if ((failed)); then exit 1; fi
echo "check-layers: includes keep the layers' direction, and the game tests link no scene"
