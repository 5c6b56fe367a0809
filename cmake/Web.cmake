# The browser build, configured with emcmake (scripts/web-build.sh does it all). It links the libraries
# that scripts/web-deps.sh builds, takes the synthesized sounds from a native run of the synthesizer
# (synthesis is slow in the browser's toolchain and its output is the same everywhere), and writes a
# self-contained folder: index.html, game.js, game.wasm and game.data with the packed resources.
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

# The optimized link minifies with acorn, which Debian keeps where the nodesource node does not look.
set_property(TARGET hueshape PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set_target_properties(hueshape PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HUESHAPE_WEB_SITE}")
target_link_options(hueshape PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_hueshape_set_paused,_hueshape_paused,_hueshape_web_started"
  "-sEXPORTED_RUNTIME_METHODS=FS"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  # The bridge is reached only from the page: without this its archive member would not be linked.
  "LINKER:--undefined=hueshape_set_paused")

# The resources go into game.data beside the program, packed on every build (a few seconds) so that a
# changed picture or level never needs a relink; the page loads its loader script before game.js.
add_custom_target(hueshape-web-data ALL
  COMMAND python3 "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${HUESHAPE_WEB_SITE}/game.data"
          --preload "${HUESHAPE_RESOURCE_DIR}@/resources" --js-output=${HUESHAPE_WEB_SITE}/game.data.js
          --exclude "*.stamp" --no-node
  DEPENDS hueshape-resources hueshape-sounds
  COMMENT "Packing resources into ${HUESHAPE_WEB_SITE}/game.data"
  VERBATIM)
add_custom_target(hueshape-web-page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html" "${HUESHAPE_WEB_SITE}/index.html"
  VERBATIM)
