# The browser game in JURY_WEB_PAGE_DIR: the page's program (jurybox.js and
# .wasm), its packed data (jurybox.data, loaded by jurybox-data.js), our own
# page, and the node form of the same game beside it (jurybox-node.js, for
# headless runs under node with the machine's files).
set(PAGE ${JURY_WEB_PAGE_DIR})
set(JURY_WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)
file(MAKE_DIRECTORY ${PAGE})

set(JURY_WEB_LINK -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=268435456 -sTOTAL_STACK=4194304)

add_executable(jurybox game/Main.cpp)
target_link_libraries(jurybox PRIVATE game engine)
set_target_properties(jurybox PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(jurybox PRIVATE ${JURY_WEB_LINK} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=1 -sMODULARIZE=0 "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV']"
  "SHELL:--pre-js ${JURY_WEB_SOURCE}/page/unpack-sounds.js" "SHELL:--pre-js ${JURY_WEB_SOURCE}/page/game-module.js")
set_property(TARGET jurybox APPEND PROPERTY LINK_DEPENDS
  ${JURY_WEB_SOURCE}/page/unpack-sounds.js ${JURY_WEB_SOURCE}/page/game-module.js)

add_executable(jurybox-node game/Main.cpp)
target_link_libraries(jurybox-node PRIVATE game engine)
set_target_properties(jurybox-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(jurybox-node PRIVATE ${JURY_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${JURY_WEB_SOURCE}/page/node-module.js)
set_property(TARGET jurybox-node APPEND PROPERTY LINK_DEPENDS ${JURY_WEB_SOURCE}/page/node-module.js)

# The packed data: the content (not the sound recipes or the guides), the
# rendered sounds packed small (web/pack_sounds.mjs; the page unpacks them
# before the game starts), and the bitmap fonts cut down to the characters
# the content uses (web/subset_font.py), each at the path the game reads it
# from: a BDF file under the .pcf name engine/text/Fonts.h opens, which
# freetype tells by its contents.
set(JURY_GENERATED ${JURY_WEB_GENERATED})
file(GLOB_RECURSE JURY_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
file(GLOB_RECURSE JURY_SOUND_FILES CONFIGURE_DEPENDS ${JURY_GENERATED}/*.wav)
set(JURY_SOUNDS ${CMAKE_BINARY_DIR}/jurybox-sounds.pak)
add_custom_command(OUTPUT ${JURY_SOUNDS}
  COMMAND node ${JURY_WEB_SOURCE}/pack_sounds.mjs ${JURY_GENERATED} ${JURY_SOUNDS}
  DEPENDS ${JURY_SOUND_FILES} ${JURY_WEB_SOURCE}/pack_sounds.mjs
  COMMENT "Packing the sounds for the page" VERBATIM)

# The fonts engine/text/Fonts.h names: the hanzi faces cut down, the Latin
# faces (already gzip-compressed and small) as they are.
file(STRINGS ${CMAKE_SOURCE_DIR}/engine/text/Fonts.h JURY_FONT_LINES REGEX "\\.pcf")
string(REGEX MATCHALL "\"[A-Za-z0-9_]+\\.pcf(\\.gz)?\"" JURY_FONT_NAMES "${JURY_FONT_LINES}")
set(JURY_PAGE_FONTS)
set(JURY_PACKED_FONTS)
foreach(quoted ${JURY_FONT_NAMES})
  string(REPLACE "\"" "" name ${quoted})
  set(font /usr/share/fonts/X11/misc/${name})
  if(name MATCHES "\\.gz$")
    list(APPEND JURY_PAGE_FONTS ${font})
    list(APPEND JURY_PACKED_FONTS ${font}@${font})
    continue()
  endif()
  set(cut ${CMAKE_BINARY_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND python3 ${JURY_WEB_SOURCE}/subset_font.py ${font} ${CMAKE_SOURCE_DIR}/content ${cut}
    DEPENDS ${font} ${JURY_WEB_SOURCE}/subset_font.py ${JURY_CONTENT_FILES}
    COMMENT "Cutting ${name} down to the content's characters" VERBATIM)
  list(APPEND JURY_PAGE_FONTS ${cut})
  list(APPEND JURY_PACKED_FONTS ${cut}@${font})
endforeach()
if(NOT JURY_FONT_NAMES)
  message(FATAL_ERROR "no font names found in engine/text/Fonts.h")
endif()

add_custom_command(OUTPUT ${PAGE}/jurybox.data ${PAGE}/jurybox-data.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${PAGE}/jurybox.data
    --preload ${CMAKE_SOURCE_DIR}/content@/jurybox/content ${JURY_SOUNDS}@/jurybox/sounds.pak
    ${JURY_PACKED_FONTS} --exclude "*.sfx" "*.song" "*.md"
    --js-output=${PAGE}/jurybox-data.js
  DEPENDS ${JURY_CONTENT_FILES} ${JURY_SOUNDS} ${JURY_PAGE_FONTS}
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
