#!/usr/bin/env bash
# web/libs.sh PREFIX   build zlib, SDL2, freetype and SDL2_ttf for WebAssembly
# from Debian's own source packages into PREFIX, once. apt is given its own
# deb-src list, lists and cache by option, so the machine's apt configuration
# is left alone; nothing is fetched from anywhere but the Debian archive.
set -euo pipefail
prefix=$(realpath -m "$1")
work=$(dirname "$prefix")/src
jobs=${JOBS:-4}
[ -f "$prefix/.built" ] && exit 0
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$prefix"

# The archive the machine already uses for its binary packages.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
echo "deb-src $mirror bookworm main" > "$work/apt/sources.list"
apt_opts=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=-
          -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
          -o APT::Sandbox::User=root)
[ "$(id -u)" -ne 0 ] && apt_opts[-1]="APT::Sandbox::User=$(id -un)"
apt-get "${apt_opts[@]}" update -qq
fetch() { # fetch PACKAGE -> prints its unpacked folder
  (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$1" >/dev/null 2>&1)
  find "$work" -maxdepth 1 -type d -name "$2-*" | sort | tail -1
}
export NODE_PATH=/usr/share/nodejs
cm() { # cm SOURCE BUILD [cmake args]
  local src=$1 bld=$2; shift 2
  emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  cmake --build "$bld" -j "$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

built() { [ -f "$prefix/.built-$1" ]; }
done_with() { touch "$prefix/.built-$1"; }

if ! built zlib; then
  zlib=$(fetch zlib zlib)
  (cd "$zlib" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
  done_with zlib
fi

if ! built sdl2; then
  sdl=$(fetch libsdl2 libsdl2)
  cm "$sdl" "$work/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  done_with sdl2
fi

# freetype reads gzip through the zlib above (its own copy would clash with it).
if ! built freetype; then
  ft=$(fetch freetype freetype)
  cm "$ft" "$work/build-freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
  done_with freetype
fi

if ! built sdl2-ttf; then
  ttf=$(fetch libsdl2-ttf libsdl2-ttf)
  cm "$ttf" "$work/build-sdl2-ttf" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  done_with sdl2-ttf
fi
touch "$prefix/.built"
