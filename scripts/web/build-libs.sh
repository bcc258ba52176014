#!/usr/bin/env bash
# Builds the C libraries the browser build links, as static WebAssembly
# libraries, from Debian's own source packages: SDL2, SDL2_ttf, SDL2_mixer,
# FreeType, SQLite and zlib. spdlog, fmt and nlohmann-json are used
# header-only from the Debian headers.
#
# Nothing is downloaded but Debian source packages, through apt with a
# private configuration: its sources list is made at run time from the
# machine's own apt sources (the same archive, as deb-src lines), and its
# lists and caches live in the cache folder, so the machine's apt set-up is
# left as it was.
#
# The result goes to a cache folder outside the clone and is reused while
# this script's commands and the compiler stay the same:
#   ${SPIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spinarena-web}/libs-<key>
# with include/ and lib/ below it. The last line printed is that folder.
# Runs at the same time on one cache folder wait for each other.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${SPIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spinarena-web}
jobs=${SPIN_WEB_JOBS:-$(nproc)}

# Debian's emscripten finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcc >/dev/null || { echo "build-libs: emcc not found (scripts/install-deps.sh --web)" >&2; exit 1; }

# The cache's key: the compiler, this script without its comments and the
# patches it applies.
key=$( (grep -v '^[[:space:]]*#' "$0"; cat "$here"/*.patch; emcc --version | head -1) | sha256sum | cut -c1-12)
prefix=$cache/libs-$key
log() { echo "build-libs: $*" >&2; }
reuse_if_complete() {
  if [[ -f $prefix/.complete ]]; then
    log "reusing $prefix"
    echo "$prefix"
    exit 0
  fi
}
reuse_if_complete

# Checkouts building at the same time share the sources, the build folders
# and apt's lists below: one builds while the others wait, and they then
# find its libraries ready. The lock goes with the process that holds it.
mkdir -p "$cache"
exec {lock_fd}>"$cache/.lock"
if ! flock -n "$lock_fd"; then
  log "waiting for another build of the libraries in $cache"
  flock "$lock_fd"
fi
reuse_if_complete

# Sources and build folders are kept across keys: a changed script rebuilds
# from them rather than fetching everything again.
work=$cache/work
mkdir -p "$prefix/include" "$prefix/lib" "$work"

# --- the sources -----------------------------------------------------------

apt_root=$cache/apt
apt_opts=()
setup_apt() {
  mkdir -p "$apt_root/lists/partial" "$apt_root/archives/partial" "$apt_root/parts"
  local list=$apt_root/sources.list
  local new=$list.new
  : >"$new"
  # One-line sources: every "deb" line becomes a "deb-src" line.
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$new"
  done
  # deb822 sources: the same fields with Types set to deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         {
           types = ""; uris = ""; suites = ""; comps = ""; signed = ""
           for (i = 1; i <= NF; i++) {
             line = $i
             if (line ~ /^#/) continue
             split(line, kv, ":[ \t]*")
             k = kv[1]; v = substr(line, length(k) + 2); sub(/^[ \t]+/, "", v)
             if (k == "Types") types = v
             else if (k == "URIs") uris = v
             else if (k == "Suites") suites = v
             else if (k == "Components") comps = v
             else if (k == "Signed-By") signed = v
           }
           if (types !~ /deb/ || uris == "") next
           opt = signed != "" ? " [signed-by=" signed "]" : ""
           n = split(uris, u, " "); m = split(suites, s, " ")
           for (a = 1; a <= n; a++) for (b = 1; b <= m; b++)
             print "deb-src" opt " " u[a] " " s[b] " " comps
         }' "$f" >>"$new"
  done
  [[ -s $new ]] || { log "no apt sources found on this machine"; exit 1; }
  # Rewritten only when the machine's sources changed, which is what asks
  # for the lists to be read again.
  if cmp -s "$new" "$list"; then rm "$new"; else mv "$new" "$list"; fi
  apt_opts=(
    -o "Dir::Etc::SourceList=$list"
    -o "Dir::Etc::SourceParts=$apt_root/parts"
    -o "Dir::State::Lists=$apt_root/lists"
    -o "Dir::Cache=$apt_root"
    -o "Dir::Cache::archives=$apt_root/archives"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
  )
  if [[ ! -f $apt_root/.updated ]] || [[ $list -nt $apt_root/.updated ]]; then
    log "reading the source package lists"
    apt-get "${apt_opts[@]}" -q update >&2
    touch "$apt_root/.updated"
  fi
}

# Fetches and unpacks a source package into $work/src/<name>; prints its folder.
source_of() {
  local package=$1 name=${1%%/*}
  local dir=$work/src/$name
  if [[ ! -f $dir/.unpacked ]]; then
    [[ ${#apt_opts[@]} -gt 0 ]] || setup_apt
    rm -rf "$dir" && mkdir -p "$dir"
    log "fetching the source of $package"
    (cd "$dir" && apt-get "${apt_opts[@]}" -q source "$package" >&2)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# --- the builds ------------------------------------------------------------

# Optimised for size: everything here is downloaded by every player.
common_cflags="-Os"
cmake_lib() {  # folder, then extra CMake options
  local src=$1
  shift
  local build=$work/build/$(basename "$src")
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$common_cflags" -DCMAKE_CXX_FLAGS="$common_cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

step() {  # name, then the function that builds it
  if [[ -f $prefix/.done-$1 ]]; then return; fi
  log "building $1"
  "$2"
  touch "$prefix/.done-$1"
}

build_zlib() {
  # Debian's tarball lacks the Windows resource file zlib's CMake wants and
  # ships zconf.h under another name, so its C files are built directly.
  local src
  src=$(source_of "zlib${codename:+/$codename}")
  [[ -f $src/zconf.h ]] || cp "$src/zconf.h.included" "$src/zconf.h"
  local out=$work/build/zlib
  rm -rf "$out" && mkdir -p "$out"
  local c
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
           inflate inftrees trees uncompr zutil; do
    emcc $common_cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$c.c" -o "$out/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_sqlite() {
  # The source package has the separate sources; its own makefile joins
  # them into the single file the game compiles.
  local src
  src=$(source_of sqlite3)
  local out=$work/build/sqlite
  if [[ ! -f $out/sqlite3.c ]]; then
    mkdir -p "$out"
    (cd "$out" && "$src/configure" --disable-tcl >&2 && make -j "$jobs" sqlite3.c >&2)
  fi
  # A page holds the only connection to its store, so the write-ahead log
  # keeps its index in the heap (exclusive locking) rather than in a shared
  # memory file, which the browser's in-memory file system maps only as a
  # private copy.
  # The rest leaves out what the store never asks for: extensions, JSON,
  # UTF-16 text, shared caches, progress callbacks, declared column types.
  emcc $common_cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}

build_freetype() {
  # The page's fonts are all TrueType: FreeType registers only the modules
  # such fonts need (their driver and tables, the auto-hinter that stands in
  # for the dropped hinting, the outline rasterisers and glyph names). The
  # others, for Type 1, CFF, bitmap and other formats, make up some 180 kB
  # of the program that would never run. FreeType's build reads its module
  # list from the build folder before the source's, and the folder is made
  # afresh so that the list is never an old one.
  local src
  src=$(source_of freetype)
  local build=$work/build/$(basename "$src")
  rm -rf "$build" && mkdir -p "$build/include/freetype/config"
  cat > "$build/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
  # With zlib turned off FreeType still builds a private copy of it, which
  # clashes with ours at link time: it is told to use ours instead.
  cmake_lib "$src" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# A copy of a source folder with one of our patches applied, in a folder
# named after the patch's contents: the unpatched sources stay as they are
# for other keys, and a changed patch is applied afresh.
patched() {  # source folder, patch file
  local src=$1 patch=$2
  local dir=$work/patched/$(basename "$src")-$(sha256sum <"$patch" | cut -c1-12)
  if [[ ! -f $dir/.patched ]]; then
    rm -rf "$dir" && mkdir -p "$work/patched" && cp -a "$src" "$dir"
    patch -d "$dir" -p1 --forward <"$patch" >&2
    touch "$dir/.patched"
  fi
  echo "$dir"
}

build_sdl2() {
  # Without the parts a page has no use for: force feedback, sensors, the
  # battery, the locale and USB game pads (the browser's own pads stay);
  # nor YUV video textures, which the game never makes. Its GL renderer
  # compiles each shader the first time a draw needs it, not all of them
  # before the first frame (sdl2-lazy-shaders.patch).
  cmake_lib "$(patched "$(source_of libsdl2)" "$here/sdl2-lazy-shaders.patch")" -DCMAKE_C_FLAGS="$common_cflags -DSDL_HAVE_YUV=0" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_HIDAPI=OFF
}

build_sdl2_ttf() {
  cmake_lib "$(source_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

build_sdl2_mixer() {
  # The game's sounds are made in memory: no decoder is needed.
  cmake_lib "$(source_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_headers() {
  # In a folder of their own, so that no other system header is seen.
  local d
  for d in spdlog fmt nlohmann; do
    [[ -d /usr/include/$d ]] || { log "/usr/include/$d missing (scripts/install-deps.sh)"; exit 1; }
    rm -rf "${prefix:?}/include/$d"
    cp -r "/usr/include/$d" "$prefix/include/$d"
  done
}

step zlib build_zlib
step sqlite build_sqlite
step freetype build_freetype
step sdl2 build_sdl2
step sdl2_ttf build_sdl2_ttf
step sdl2_mixer build_sdl2_mixer
step headers build_headers

touch "$prefix/.complete"
log "libraries ready in $prefix"
echo "$prefix"
