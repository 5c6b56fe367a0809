#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype) from
# Debian's source packages with the emscripten compilers, and puts their static libraries and headers,
# with the header-only nlohmann-json, under OUT/prefix. A second run with the same inputs does nothing.
# Usage: scripts/web-deps.sh [OUT]     (OUT relative to the repository; default build-web-deps/)
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$SELF")/.."
OUT=$(realpath -m "${1:-build-web-deps}")
PREFIX="$OUT/prefix"
JOBS=$(nproc)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype)

# The cache key: this script and the compiler. Source versions are pinned by the mirror snapshot.
KEY="$(sha256sum "$SELF" | cut -d' ' -f1) $(emcc --version | head -1)"
if [ -f "$PREFIX/.key" ] && [ "$(cat "$PREFIX/.key")" = "$KEY" ]; then
  echo "web-deps: up to date in $PREFIX"
  exit 0
fi
rm -rf "$OUT/build" "$PREFIX"
mkdir -p "$OUT/src" "$OUT/build" "$PREFIX/lib" "$PREFIX/include/SDL2"
# emcc -O2 minifies with acorn, which Debian keeps where the nodesource node does not look.
export NODE_PATH=/usr/share/nodejs

# Source packages come through a private apt configuration that adds deb-src lines for the mirrors
# the system already uses, so the system's own apt setup stays as it is.
fetch_sources() {
  local apt="$OUT/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    grep -q 'debian' "$f" && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt/parts/$(basename "$f")"
  done
  cat > "$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/parts";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
  APT_CONFIG="$apt/apt.conf" apt-get update -qq
  (cd "$OUT/src" && APT_CONFIG="$apt/apt.conf" apt-get source -qq --download-only "${SOURCES[@]}")
}
unpacked() { ls -d "$OUT"/src/"$1"-[0-9]*/ 2>/dev/null | head -1; }
if [ -z "$(unpacked freetype)" ] || [ -z "$(unpacked libsdl2-mixer)" ]; then
  fetch_sources
  for dsc in "$OUT"/src/*.dsc; do (cd "$OUT/src" && dpkg-source --no-check -x "$dsc" > /dev/null); done
fi

# SDL2 compiles straight from its sources against its ready-made emscripten configuration header:
# its own CMake configure spends minutes in feature probes whose answers that header already holds.
build_sdl2() {
  local src obj="$OUT/build/sdl2"
  src=$(unpacked libsdl2)
  mkdir -p "$obj"
  local parts=(audio/disk audio/dummy audio/emscripten filesystem/emscripten haptic/dummy
               joystick/emscripten joystick/virtual loadso/dlopen locale/emscripten main/dummy
               misc/emscripten power/emscripten sensor/dummy thread/generic timer/unix video/dummy
               video/emscripten video/offscreen)
  # Without YUV textures and run-length-encoded blits, which the game never uses: less to download.
  (cd "$src" && ls src/*.c src/*/*.c src/render/*/*.c $(printf 'src/%s/*.c ' "${parts[@]}")) |
    (cd "$src" && xargs -P "$JOBS" -I{} sh -c \
      'emcc -O2 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -Iinclude -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$obj")
  emar rcs "$PREFIX/lib/libSDL2.a" "$obj"/*.o
  cp "$src"/include/*.h "$PREFIX/include/SDL2/"
  # Just enough of a CMake package for the satellite libraries' find_package(SDL2).
  mkdir -p "$PREFIX/lib/cmake/SDL2"
  cat > "$PREFIX/lib/cmake/SDL2/SDL2Config.cmake" <<CONF
add_library(SDL2::SDL2-static STATIC IMPORTED)
set_target_properties(SDL2::SDL2-static PROPERTIES IMPORTED_LOCATION "$PREFIX/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "$PREFIX/include;$PREFIX/include/SDL2")
add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
CONF
  local version
  version=$(basename "$src" | sed 's/^libsdl2-//; s/+.*//')
  printf 'set(PACKAGE_VERSION "%s")\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' "$version" \
    > "$PREFIX/lib/cmake/SDL2/SDL2ConfigVersion.cmake"
}

# One CMake library: configure, build and install into the prefix, its output kept in a log.
build_cmake() {
  local name=$1 src
  src=$(unpacked "$2")
  shift 2
  local log="$OUT/build/$name.log"
  { emcmake cmake -S "$src" -B "$OUT/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$OUT/build/$name" -j "$JOBS" &&
    cmake --install "$OUT/build/$name"; } > "$log" 2>&1 || { tail -40 "$log"; echo "web-deps: $name failed, see $log"; exit 1; }
}

# FreeType with only what the game's two TrueType fonts need: the TrueType driver and its tables, the
# anti-aliased renderer and the auto-hinter. The other font formats would be a fifth of the download's
# program for nothing; modules not named in this list are left out of the link.
trim_freetype_modules() {
  cat > "$(unpacked freetype)/include/freetype/config/ftmodule.h" <<'LIST'
/* The browser build's FreeType modules (scripts/web-deps.sh). */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
LIST
}

echo "web-deps: building into $PREFIX"
build_sdl2
trim_freetype_modules
build_cmake freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The three satellites build in parallel: each needs only SDL2 and (for fonts) freetype.
build_cmake ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
# PNG through stb and SVG through SDL_image's own nanosvg: no further libraries to port, and no other
# picture format, which the game never loads.
build_cmake image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF &
# WAV is built in; the decoders that need outside libraries are off.
build_cmake mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF &
wait -n && wait -n && wait -n

# nlohmann-json is header-only: its own folder alone, so no other system header leaks into the build.
cp -r /usr/include/nlohmann "$PREFIX/include/"
echo "$KEY" > "$PREFIX/.key"
ls -l "$PREFIX"/lib/*.a
