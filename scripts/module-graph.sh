#!/usr/bin/env bash
# Draws the game's libraries and programs, and what each links, as CMake
# sees them (`cmake --graphviz`), into docs/module-graph.svg. Run it after
# a change to what a library links. Needs Debian's graphviz for `dot`.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v dot >/dev/null || { echo "module-graph: dot not found (apt-get install graphviz)" >&2; exit 1; }
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
# Only our own targets: no third-party libraries, no build helpers.
cat >"$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "SpinArena")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "spin_warnings" "spin_icon")
OPTIONS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIN_BUILD_TESTS=OFF \
    -DSPIN_BUILD_BENCH=OFF --graphviz="$build/graph.dot" >/dev/null
# Bottom to top, as the layers are read: the program above, core below.
sed -i 's/^digraph "SpinArena" {/digraph "SpinArena" {\nrankdir = "BT";/' "$build/graph.dot"
dot -Tsvg "$build/graph.dot" -o docs/module-graph.svg
echo "module-graph: docs/module-graph.svg"
