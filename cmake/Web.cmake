# The browser build, configured with emcmake (scripts/web-build.sh does it all). It links the libraries
# that scripts/web-deps.sh builds, takes the synthesized sounds from a native run of the synthesizer
# (synthesis is slow in the browser's toolchain and its output is the same everywhere), and writes a
# self-contained site: index.html with its loading screen, the program and its packed resources under
# content-hashed names, a service worker that keeps them for offline play, a web app manifest with
# the game's icons, and a gzip and a brotli copy of every file that compresses (tools/web/serve.py
# sends those).
set(HUESHAPE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH "Prefix of the browser libraries")
set(HUESHAPE_WEB_SOUNDS "" CACHE PATH "A resources folder holding the synthesized Sounds/ and Music/")
set(HUESHAPE_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the browser build's folder goes")

foreach(lib SDL2_mixer SDL2_image SDL2_ttf freetype SDL2)
  if(NOT EXISTS "${HUESHAPE_WEB_DEPS}/lib/lib${lib}.a")
    message(FATAL_ERROR "${HUESHAPE_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/web-deps.sh")
  endif()
endforeach()
if(NOT EXISTS "${HUESHAPE_WEB_SOUNDS}/Sounds/.stamp")
  message(FATAL_ERROR "No synthesized sounds in HUESHAPE_WEB_SOUNDS='${HUESHAPE_WEB_SOUNDS}': run scripts/web-build.sh")
endif()

# The site's tools: fontTools for the font subsets (Debian's python3-fonttools, which the system's own
# Python finds first), rsvg-convert for the icons, brotli for the precompressed copies.
find_program(HUESHAPE_FONTTOOLS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT HUESHAPE_FONTTOOLS_PYTHON)
  find_program(HUESHAPE_FONTTOOLS_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND "${HUESHAPE_FONTTOOLS_PYTHON}" -c "import fontTools.subset" RESULT_VARIABLE fonttools_missing
                OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
  message(FATAL_ERROR "${HUESHAPE_FONTTOOLS_PYTHON} has no fontTools: install python3-fonttools")
endif()
find_program(HUESHAPE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HUESHAPE_BROTLI brotli REQUIRED)
find_program(HUESHAPE_PYTHON python3 REQUIRED)

# The same target names as the native libraries, so the rest of the build does not tell them apart.
# By path: a -l name would quietly fetch the compiler's own downloadable port instead.
add_library(hueshape_web_sdl INTERFACE)
target_include_directories(hueshape_web_sdl SYSTEM INTERFACE "${HUESHAPE_WEB_DEPS}/include/SDL2")
target_link_libraries(hueshape_web_sdl INTERFACE
  "${HUESHAPE_WEB_DEPS}/lib/libSDL2_mixer.a" "${HUESHAPE_WEB_DEPS}/lib/libSDL2_image.a"
  "${HUESHAPE_WEB_DEPS}/lib/libSDL2_ttf.a" "${HUESHAPE_WEB_DEPS}/lib/libfreetype.a"
  "${HUESHAPE_WEB_DEPS}/lib/libSDL2.a")
add_library(PkgConfig::SDL2 ALIAS hueshape_web_sdl)
add_library(hueshape_web_json INTERFACE)
target_include_directories(hueshape_web_json SYSTEM INTERFACE "${HUESHAPE_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json ALIAS hueshape_web_json)

add_custom_target(hueshape-sounds
  # Emptied first, so a file the synthesizer no longer writes is not packed (nor found before its successor).
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${HUESHAPE_RESOURCE_DIR}/Sounds" "${HUESHAPE_RESOURCE_DIR}/Music"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${HUESHAPE_WEB_SOUNDS}/Sounds" "${HUESHAPE_RESOURCE_DIR}/Sounds"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${HUESHAPE_WEB_SOUNDS}/Music" "${HUESHAPE_RESOURCE_DIR}/Music"
  COMMENT "Copying the synthesized sounds into ${HUESHAPE_RESOURCE_DIR}"
  VERBATIM)

# Runtime functions SDL's audio and timers call from JavaScript. Given through a file: a '$' on the
# link line goes through two rounds of escaping and arrives as nothing.
file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The program and the packed resources land here first, under their plain names; the site takes
# them from here under their hashed ones.
set(HUESHAPE_WEB_OUT "${CMAKE_BINARY_DIR}/web-out")

# The optimized link minifies with acorn, which Debian keeps where the nodesource node does not look.
set_property(TARGET hueshape PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set_target_properties(hueshape PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HUESHAPE_WEB_OUT}")
set(HUESHAPE_WEB_EXPORTS _main _hueshape_set_paused _hueshape_paused _hueshape_web_started _hueshape_flush_storage
    _hueshape_set_safe_area _hueshape_set_prefers_reduced_motion _hueshape_state_json _hueshape_dump_json)
list(JOIN HUESHAPE_WEB_EXPORTS "," HUESHAPE_WEB_EXPORTS)
target_link_options(hueshape PRIVATE
  # The browser's own exceptions: smaller and quicker than the JavaScript stand-in (scripts/web-build.sh
  # compiles with the same flag).
  -fwasm-exceptions
  # The link's own optimization for size, after the compiler's for speed: a tenth less to download for
  # the same frame time, where compiling for size would cost half as much again per frame.
  -Oz
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=${HUESHAPE_WEB_EXPORTS}"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  # The bridges are reached only from the page: without these their archive members would not be linked.
  "LINKER:--undefined=hueshape_set_paused"
  "LINKER:--undefined=hueshape_state_json")

# The fonts cut down to the characters the game can draw: every character of its sources and
# catalogue, and printable ASCII. Made again when a text changes.
file(GLOB_RECURSE HUESHAPE_WEB_TEXTS CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h"
     "${CMAKE_SOURCE_DIR}/content/*.json" "${CMAKE_SOURCE_DIR}/content/*.txt")
set(HUESHAPE_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
add_custom_command(
  OUTPUT "${HUESHAPE_WEB_FONTS}/DejaVuSans.ttf" "${HUESHAPE_WEB_FONTS}/DejaVuSans-Bold.ttf"
  COMMAND "${HUESHAPE_FONTTOOLS_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" "${HUESHAPE_WEB_FONTS}"
          "${HUESHAPE_FONT_DIR}/DejaVuSans.ttf" "${HUESHAPE_FONT_DIR}/DejaVuSans-Bold.ttf"
          --texts "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/content"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" ${HUESHAPE_WEB_TEXTS}
  COMMENT "Subsetting the fonts for the browser"
  VERBATIM)

# The browser's resources: the staged ones with the subset fonts in place of the whole ones, packed
# into game.data on every build (a few seconds) so that a changed picture or level never needs a relink.
set(HUESHAPE_WEB_RESOURCES "${CMAKE_BINARY_DIR}/web-resources")
add_custom_target(hueshape-web-data ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${HUESHAPE_WEB_RESOURCES}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${HUESHAPE_RESOURCE_DIR}" "${HUESHAPE_WEB_RESOURCES}"
  COMMAND ${CMAKE_COMMAND} -E copy "${HUESHAPE_WEB_FONTS}/DejaVuSans.ttf" "${HUESHAPE_WEB_FONTS}/DejaVuSans-Bold.ttf"
          "${HUESHAPE_WEB_RESOURCES}/Fonts/"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HUESHAPE_WEB_OUT}"
  COMMAND "${HUESHAPE_PYTHON}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${HUESHAPE_WEB_OUT}/game.data"
          --preload "${HUESHAPE_WEB_RESOURCES}@/resources" --js-output=${HUESHAPE_WEB_OUT}/game.data.js
          --exclude "*.stamp" --no-node --no-heap-copy
  DEPENDS hueshape-resources hueshape-sounds "${HUESHAPE_WEB_FONTS}/DejaVuSans.ttf" "${HUESHAPE_WEB_FONTS}/DejaVuSans-Bold.ttf"
  COMMENT "Packing resources into ${HUESHAPE_WEB_OUT}/game.data"
  VERBATIM)

# The icons, drawn from the game's pictures.
set(HUESHAPE_WEB_ICONS "${CMAKE_BINARY_DIR}/web-icons")
set(HUESHAPE_WEB_ICON_FILES icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon-32.png)
list(TRANSFORM HUESHAPE_WEB_ICON_FILES PREPEND "${HUESHAPE_WEB_ICONS}/")
file(GLOB HUESHAPE_WEB_ICON_PICTURES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Themes/default/*.svg")
add_custom_command(
  OUTPUT ${HUESHAPE_WEB_ICON_FILES}
  COMMAND "${HUESHAPE_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/make_icons.py" "${CMAKE_SOURCE_DIR}/content"
          "${HUESHAPE_WEB_ICONS}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/make_icons.py" "${CMAKE_SOURCE_DIR}/content/Nodes/Node.svg"
          "${CMAKE_SOURCE_DIR}/content/Metadata/ColorThemes.json" ${HUESHAPE_WEB_ICON_PICTURES}
  COMMENT "Drawing the browser build's icons"
  VERBATIM)

# The site itself, written anew on every build; compressed copies of unchanged files come from a cache.
add_custom_target(hueshape-web-site ALL
  COMMAND "${HUESHAPE_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/make_site.py"
          --program "${HUESHAPE_WEB_OUT}" --page "${CMAKE_SOURCE_DIR}/web" --icons "${HUESHAPE_WEB_ICONS}"
          --logo "${CMAKE_SOURCE_DIR}/content/UI/logo.svg" --brotli "${HUESHAPE_BROTLI}"
          --cache "${CMAKE_BINARY_DIR}/web-compressed" --out "${HUESHAPE_WEB_SITE}"
  DEPENDS ${HUESHAPE_WEB_ICON_FILES}
  COMMENT "Writing the site into ${HUESHAPE_WEB_SITE}"
  VERBATIM)
add_dependencies(hueshape-web-site hueshape hueshape-web-data)
