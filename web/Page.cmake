# The browser game in JURY_WEB_PAGE_DIR: the page's program (jurybox.js and
# .wasm), its packed data (jurybox.data, loaded by jurybox-data.js), our own
# page, and the node form of the same game beside it (jurybox-node.js, for
# headless runs under node with the machine's files).
set(PAGE ${JURY_WEB_PAGE_DIR})
set(JURY_WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)
file(MAKE_DIRECTORY ${PAGE})

# SDL's Web Audio output calls back into the game through dynCall; a list
# of such names goes in a file (a "$" would not survive the build tools' quoting).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_functions.json "[\"$dynCall\"]")
set(JURY_WEB_LINK
  -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=268435456 -sTOTAL_STACK=4194304
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_functions.json)

add_executable(jurybox game/Main.cpp)
target_link_libraries(jurybox PRIVATE game engine)
set_target_properties(jurybox PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(jurybox PRIVATE ${JURY_WEB_LINK} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=1 -sMODULARIZE=0 "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV']"
  --pre-js ${JURY_WEB_SOURCE}/page/game-module.js)
set_property(TARGET jurybox APPEND PROPERTY LINK_DEPENDS ${JURY_WEB_SOURCE}/page/game-module.js)

add_executable(jurybox-node game/Main.cpp)
target_link_libraries(jurybox-node PRIVATE game engine)
set_target_properties(jurybox-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(jurybox-node PRIVATE ${JURY_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${JURY_WEB_SOURCE}/page/node-module.js)
set_property(TARGET jurybox-node APPEND PROPERTY LINK_DEPENDS ${JURY_WEB_SOURCE}/page/node-module.js)

# The packed data: the content (not the sound recipes or the guides), the
# rendered sounds, and the bitmap fonts at the path the game reads them from.
set(JURY_GENERATED ${JURY_WEB_GENERATED})
# The WenQuanYi bitmap fonts engine/text/Fonts.h reads (a page has no system fonts).
file(GLOB JURY_FONTS /usr/share/fonts/X11/misc/wenquanyi_*.pcf)
set(JURY_PACKED_FONTS)
foreach(font ${JURY_FONTS})
  list(APPEND JURY_PACKED_FONTS ${font}@${font})
endforeach()
file(GLOB_RECURSE JURY_PACKED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${JURY_GENERATED}/*)
add_custom_command(OUTPUT ${PAGE}/jurybox.data ${PAGE}/jurybox-data.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${PAGE}/jurybox.data
    --preload ${CMAKE_SOURCE_DIR}/content@/jurybox/content ${JURY_GENERATED}@/jurybox/generated
    ${JURY_PACKED_FONTS} --exclude "*/audio/*" "*.md"
    --js-output=${PAGE}/jurybox-data.js
  DEPENDS ${JURY_PACKED_FILES} ${JURY_FONTS}
  COMMENT "Packing the page's data" VERBATIM)
add_custom_target(web_data ALL DEPENDS ${PAGE}/jurybox.data)

# Our own page and its script, with the texts from the string tables.
file(GLOB JURY_PAGE_FILES CONFIGURE_DEPENDS ${JURY_WEB_SOURCE}/page/*)
add_custom_command(OUTPUT ${PAGE}/index.html
  COMMAND python3 ${JURY_WEB_SOURCE}/make_page.py ${JURY_WEB_SOURCE}/page ${CMAKE_SOURCE_DIR}/content ${PAGE}
  DEPENDS ${JURY_PAGE_FILES} ${JURY_WEB_SOURCE}/make_page.py ${CMAKE_SOURCE_DIR}/content/strings.toml
  COMMENT "Writing the page" VERBATIM)
add_custom_target(web_page ALL DEPENDS ${PAGE}/index.html)

# The node form finds its data beside it, as a desktop build does.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${PAGE}/content SYMBOLIC)
file(CREATE_LINK ${JURY_GENERATED} ${PAGE}/generated SYMBOLIC)
include(${JURY_WEB_SOURCE}/Tests.cmake)
