# Stages content/ and the fonts into HUESHAPE_RESOURCE_DIR on every build (only changed files are copied).
set(HUESHAPE_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder with DejaVuSans.ttf")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${HUESHAPE_FONT_DIR}/${font}")
    message(FATAL_ERROR "Font ${HUESHAPE_FONT_DIR}/${font} is missing: run scripts/setup.sh")
  endif()
endforeach()
add_custom_target(hueshape-resources ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${HUESHAPE_RESOURCE_DIR}/Fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/content" "${HUESHAPE_RESOURCE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${HUESHAPE_FONT_DIR}/DejaVuSans.ttf"
          "${HUESHAPE_FONT_DIR}/DejaVuSans-Bold.ttf" "${HUESHAPE_RESOURCE_DIR}/Fonts/"
  COMMENT "Staging game resources in ${HUESHAPE_RESOURCE_DIR}"
  VERBATIM)
