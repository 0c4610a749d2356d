#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages into a static prefix
# (build/web-deps/prefix). Sources come through `apt-get source` on a private apt state whose source
# list is the machine's own list turned into deb-src entries, so the machine's apt set-up is never
# touched. The prefix is kept between runs and rebuilt when a source package's version changes.
# Called by scripts/web; needs emscripten and dpkg-dev.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
top="$root/build/web-deps"
prefix="$top/prefix"
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's emscripten runs its JavaScript tools on the machine's Node, which finds Debian's acorn
# only through the shared module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Source package -> how it builds. The release suite is pinned because a security suite's source
# index can lack a package the binary index has.
sources=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer box2d fmtlib spdlog nlohmann-json3)

# --- the private apt state ------------------------------------------------------------------------
apt_dir="$top/apt"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
make_apt_state() {
  mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d}
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  rm -f "$apt_dir"/sources.list.d/*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State "$apt_dir";
Dir::State::lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Dir::Cache::archives "$apt_dir/cache/archives";
Debug::NoLocking "true";
APT::Sandbox::User "root";
CONF
}
apt_private() { APT_CONFIG="$apt_dir/apt.conf" "$@"; }

make_apt_state
if [ ! -f "$apt_dir/updated" ] || [ -n "$(find "$apt_dir/updated" -mmin +1440 2>/dev/null)" ]; then
  echo "web: reading the source package index"
  apt_private apt-get update -qq -o APT::Get::List-Cleanup=0 >/dev/null
  touch "$apt_dir/updated"
fi

version_of() { # the version `apt-get source pkg/release` would fetch
  apt_private apt-cache showsrc --only-source "$1" 2>/dev/null |
    awk -v rel="$release" '/^Version:/ {v=$2; if (!first) first=v} END {print first}'
}

# Bump when a build recipe below changes, so that existing prefixes are rebuilt.
recipe=1
# The stamp: every source version, the emscripten version and the recipe. Same stamp, same prefix.
stamp=""
for s in "${sources[@]}"; do stamp+="$s=$(version_of "$s") "; done
stamp+="emcc=$(emcc --version 2>/dev/null | head -1) recipe=$recipe"
if [ -f "$top/stamp" ] && [ "$(cat "$top/stamp")" = "$stamp" ] && [ -d "$prefix/lib" ]; then
  echo "web: libraries up to date in ${prefix#$root/}"
  exit 0
fi
echo "web: building the libraries for WebAssembly (once; ${prefix#$root/})"
# A stamp per piece lets an interrupted build resume; a changed overall stamp starts afresh.
if [ ! -f "$top/building" ] || [ "$(cat "$top/building")" != "$stamp" ]; then
  rm -rf "$prefix" "$top/src"
  mkdir -p "$prefix/lib" "$prefix/include" "$top/src"
  echo "$stamp" >"$top/building"
fi

flags="-Os"
# Configure checks only compile (a static library target): each linked check would run
# emscripten's whole JavaScript back end, seconds apiece, for hundreds of checks.
cm() { # cm SRC [cmake args...]: configure, build and install one CMake project into the prefix
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/_web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_C_FLAGS="$flags ${cflags:-}" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$src/_web.log" 2>&1 ||
    { tail -40 "$src/_web.log"; exit 1; }
  cmake --build "$src/_web" -j "$jobs" >>"$src/_web.log" 2>&1 || { tail -40 "$src/_web.log"; exit 1; }
  cmake --install "$src/_web" >>"$src/_web.log" 2>&1 || { tail -40 "$src/_web.log"; exit 1; }
}

build_one() {
  local s=$1 src
  mkdir -p "$top/src/$s"
  (cd "$top/src/$s" && apt_private apt-get source -qq --only-source "$s/$release" >../"$s.log" 2>&1) ||
    { cat "$top/src/$s.log"; exit 1; }
  src=$(find "$top/src/$s" -mindepth 1 -maxdepth 1 -type d | head -1)
  echo "web:   $s ($(version_of "$s"))"
  case $s in
  zlib)
    # Its CMake build wants a file the source package leaves out; the objects compile directly.
    (set -e; cd "$src"
     for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
         inftrees trees uncompr zutil; do emcc $flags -DHAVE_UNISTD_H -c "$c.c" -o "$c.o"; done
     emar rcs "$prefix/lib/libz.a" ./*.o
     sed 's/#ifdef HAVE_UNISTD_H.*/#if 1/' zconf.h >"$prefix/include/zconf.h"
     cp zlib.h "$prefix/include/")
    ;;
  libpng1.6)
    cm "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
      -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=""
    ;;
  freetype)
    # Its checks for the POSIX headers fail under emscripten although the headers are there.
    cm "$src" -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_PNG=ON \
      -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"
    ;;
  libsdl2)
    cm "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
    ;;
  libsdl2-ttf)
    cm "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
      -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
    ;;
  libsdl2-mixer)
    cm "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
    ;;
  box2d) cm "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
  fmtlib) cm "$src" -DFMT_TEST=OFF -DFMT_DOC=OFF ;;
  spdlog) cm "$src" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF ;;
  nlohmann-json3) cm "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
  esac
}
build_lane() { # build_lane PIECE...: one after the other, skipping pieces already built
  for s in "$@"; do
    [ -f "$top/src/$s.done" ] && continue
    rm -rf "$top/src/$s"
    build_one "$s"
    touch "$top/src/$s.done"
  done
}
# Two lanes side by side (most of a piece's time is its configure step, on one core; SDL's is the
# longest), then SDL2_ttf, which needs both.
build_lane libsdl2 libsdl2-mixer &
sdl_lane=$!
build_lane zlib libpng1.6 freetype box2d fmtlib spdlog nlohmann-json3 &
other_lane=$!
lanes_ok=1
wait $sdl_lane || lanes_ok=0
wait $other_lane || lanes_ok=0
[ $lanes_ok = 1 ] || { echo "web: building the libraries failed" >&2; exit 1; }
build_lane libsdl2-ttf
echo "$stamp" >"$top/stamp"
rm -f "$top/building"
