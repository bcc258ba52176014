#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Safe to run again: it installs only what is missing and refreshes the
# package lists only when an install would need them.
#
#   scripts/install-deps.sh         the native game, its tests and benchmarks
#   scripts/install-deps.sh --web   and the browser build with its test too
set -euo pipefail

web=0
[[ ${1:-} == --web ]] && web=1

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev libspdlog-dev libfmt-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-comfortaa
  xvfb xauth
  libgl1-mesa-dri libegl-mesa0
  xdg-utils
  clang libclang-rt-14-dev
  unicode-data
  python3-matplotlib
)

if ((web)); then
  # emscripten compiles the game; dpkg-dev unpacks the libraries' Debian
  # sources; fonttools cuts the fonts down; chromium runs the browser test.
  packages+=(emscripten dpkg-dev fonttools chromium)
  # Any Node.js with npm will do (emscripten needs node too); Debian's is
  # taken only when the machine has none.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo_cmd=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Try from the current lists first; refresh them only when that fails.
if ! "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
