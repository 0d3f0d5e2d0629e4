# The libraries of the browser build, as the targets the desktop build gets
# from Debian: SDL2, SDL2_ttf, freetype and zlib built for WebAssembly from
# Debian's source packages into JURY_WEB_PREFIX (web/libs.sh), and the
# header-only libraries from the host's own headers.
if(NOT JURY_WEB_PREFIX OR NOT EXISTS ${JURY_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "JURY_WEB_PREFIX must name the folder web/libs.sh built the libraries into")
endif()

function(jury_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

# Only the header-only libraries' own folders: /usr/include as a whole would
# mix the host's C library headers with emscripten's.
set(JURY_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${JURY_HOST_HEADERS})
foreach(folder toml++ CLI fmt stb)
  if(NOT EXISTS ${JURY_HOST_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${JURY_HOST_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

set(P ${JURY_WEB_PREFIX})
jury_web_library(SDL2::SDL2 LIBS ${P}/lib/libSDL2.a INCLUDES ${P}/include/SDL2 ${P}/include)
jury_web_library(SDL2_ttf::SDL2_ttf LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a INCLUDES ${P}/include/SDL2)
jury_web_library(SDL2_image::SDL2_image)  # nothing of it is used: PNGs go through stb and our writer
jury_web_library(ZLIB::ZLIB LIBS ${P}/lib/libz.a INCLUDES ${P}/include)
jury_web_library(tomlplusplus::tomlplusplus INCLUDES ${JURY_HOST_HEADERS} DEFINES TOML_HEADER_ONLY=1)
jury_web_library(fmt::fmt INCLUDES ${JURY_HOST_HEADERS} DEFINES FMT_HEADER_ONLY=1)
jury_web_library(CLI11::CLI11 INCLUDES ${JURY_HOST_HEADERS})
jury_web_library(PkgConfig::STB INCLUDES ${JURY_HOST_HEADERS}/stb)
