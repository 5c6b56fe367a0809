#!/usr/bin/env bash
# Builds SDL2_image and SDL2_mixer as static libraries with only what the game loads (pictures: PNG
# and SVG; sounds: Ogg Vorbis and WAV), from Debian's source packages of the versions installed, into
# OUT/prefix, where CMake picks them up. Debian's shared builds link every format's library (TIFF,
# WebP, JPEG, FluidSynth, mpg123, Opus, FLAC, ...), and loading those at each start costs more than the
# game's own start-up work. A second run with the same inputs does nothing.
# Usage: scripts/native-deps.sh [OUT]     (OUT relative to the repository; default build-native-deps/)
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$SELF")/.."
OUT=$(realpath -m "${1:-build-native-deps}")
PREFIX="$OUT/prefix"
JOBS=$(nproc)
version() { dpkg-query -W -f='${Version}' "$1"; }
# The same upstream code as the shared libraries the system has: pictures and sounds come out alike.
SOURCES=("libsdl2-image=$(version libsdl2-image-dev)" "libsdl2-mixer=$(version libsdl2-mixer-dev)")

KEY="$(sha256sum "$SELF" | cut -d' ' -f1) ${SOURCES[*]} $(gcc -dumpfullversion)"
if [ -f "$PREFIX/.key" ] && [ "$(cat "$PREFIX/.key")" = "$KEY" ]; then
  echo "native-deps: up to date in $PREFIX"
  exit 0
fi
rm -rf "$OUT/build" "$OUT/src" "$PREFIX"
mkdir -p "$OUT/src" "$OUT/build" "$PREFIX"

# Source packages come through a private apt configuration that adds deb-src lines for the mirrors
# the system already uses, so the system's own apt setup stays as it is.
fetch_sources() {
  local apt="$OUT/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt/parts/$(basename "$f")"
  done
  # A machine set up in the older one-line form.
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list > "$apt/parts/system.list"
  fi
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
fetch_sources
for dsc in "$OUT"/src/*.dsc; do (cd "$OUT/src" && dpkg-source --no-check -x "$dsc" > /dev/null); done

# One CMake library against the system's SDL2: configure, build and install into the prefix.
build_cmake() {
  local name=$1 src
  src=$(unpacked "$2")
  shift 2
  local log="$OUT/build/$name.log"
  { cmake -S "$src" -B "$OUT/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$OUT/build/$name" -j "$JOBS" &&
    cmake --install "$OUT/build/$name"; } > "$log" 2>&1 || { tail -40 "$log"; echo "native-deps: $name failed, see $log"; exit 1; }
}

echo "native-deps: building into $PREFIX"
# PNG through libpng, as Debian builds it (FreeType loads libpng anyway), and SVG through SDL_image's
# own rasteriser; no other picture format, which the game never loads.
build_cmake image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_INSTALL=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF &
# Ogg Vorbis through libvorbisfile, the decoder Debian's build uses, so every sample is as before; WAV
# is built in; the decoders that need other libraries are off.
build_cmake mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
  -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON &
wait -n && wait -n

echo "$KEY" > "$PREFIX/.key"
ls -l "$PREFIX"/lib/*.a
