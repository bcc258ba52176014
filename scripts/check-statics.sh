#!/usr/bin/env bash
# Checks that the project's libraries keep no process-wide data beyond the
# list in scripts/statics-allowed.txt, where each entry says why it may.
# A search of the sources for `static` misses some (a namespace-scope
# variable, an inline one in a header, a template's); the linker's view does
# not, so this reads the built libraries with nm: every data and bss symbol
# (writable, or made at start-up), besides vtables, type information and the
# symbols of the standard and third-party libraries.
#
# Usage: scripts/check-statics.sh [BUILD_DIR]   (default: build/default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
allowed=$root/scripts/statics-allowed.txt

failed=0
patterns=()
while IFS= read -r line; do
    [[ -z "${line// }" || "$line" == \#* ]] && continue
    if [[ "$line" != *" -- "* || -z "${line#* -- }" ]]; then
        echo "check-statics: an entry of $(basename "$allowed") without its reason: $line"
        failed=1
        continue
    fi
    # Only `*` is a wildcard: brackets, parentheses and the like in a name
    # stand for themselves.
    patterns+=("$(printf '%s' "${line%% -- *}" | sed -E 's/[][()|@!+?\\]/\\&/g')")
done <"$allowed"

# The libraries this build makes, as its build files name them (a folder
# may hold stale ones of an older layout); the test kit is no part of the
# product.
libraries=$(ninja -C "$build" -t targets all |
    awk -F: '/CXX_STATIC_LIBRARY_LINKER/ && $1 !~ /testkit/ {print $1}')
if [[ -z "$libraries" ]]; then
    echo "check-statics: no libraries found in $build (build it first)"
    exit 1
fi

used=()
unlisted=()
for lib in $libraries; do
    while IFS= read -r symbol; do
        match=
        for i in "${!patterns[@]}"; do
            # shellcheck disable=SC2053  # the pattern is a glob on purpose
            if [[ "$symbol" == ${patterns[$i]} ]]; then
                match=$i
                break
            fi
        done
        if [[ -n "$match" ]]; then
            used[$match]=1
        else
            unlisted+=("$(basename "$lib" .a): $symbol")
        fi
    done < <(nm -C --defined-only "$build/$lib" |
        sed -nE 's/^[0-9a-f]+ [bBdDuvV] (.*)$/\1/p' |
        grep -vE '^(vtable for|typeinfo|VTT for|construction vtable|DW\.ref|guard variable|std::|__gnu_cxx::|nlohmann::|fmt::|spdlog::)' |
        sort -u)
done

if ((${#unlisted[@]})); then
    echo "check-statics: process-wide data not in scripts/statics-allowed.txt:"
    printf '  %s\n' "${unlisted[@]}" | sort -u
    echo "Give it an owner (a world, a service, the object of a pass), or add it to the list with the reason it must be the process's."
    failed=1
fi
for i in "${!patterns[@]}"; do
    [[ -n "${used[$i]:-}" ]] ||
        echo "check-statics: note: no symbol matches '${patterns[$i]//\\/}' any more; drop the entry"
done

if ((failed)); then exit 1; fi
echo "check-statics: every process-wide object of the libraries is on the list"
