# Module borders. Each source folder of engine/ and game/ is an OBJECT library
# (engine/scene -> engine_scene) that sees, besides its own folder, only the
# folders it USES and what those use in turn: its include path is a folder of
# links to those alone, so an #include across a border the module may not
# cross fails to compile. engine/README.md and game/README.md draw the graph.
# The aggregates `engine` and `game` carry every module's objects (the
# self-registering factories need each translation unit linked) to the
# programs, which see everything.

# jury_module(<folder> [USES <folder>...])
function(jury_module folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
  string(REPLACE "/" "_" name ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC jury_deps)
  else()
    # Headers only (interfaces): nothing to compile; its users' borders hold for it.
    add_library(${name} INTERFACE)
  endif()
  set_property(GLOBAL APPEND PROPERTY JURY_MODULES ${folder})
  set_property(GLOBAL PROPERTY JURY_USES_${name} ${ARG_USES})
endfunction()

# The folders `folder` may see: itself and everything it uses, transitively.
function(jury_module_reach folder out)
  get_property(modules GLOBAL PROPERTY JURY_MODULES)
  set(seen ${folder})
  set(todo ${folder})
  while(todo)
    list(POP_FRONT todo current)
    string(REPLACE "/" "_" name ${current})
    get_property(uses GLOBAL PROPERTY JURY_USES_${name})
    foreach(used ${uses})
      if(NOT used IN_LIST modules)
        message(FATAL_ERROR "module ${current} uses ${used}, which is no module (jury_module)")
      endif()
      if(NOT used IN_LIST seen)
        list(APPEND seen ${used})
        list(APPEND todo ${used})
      endif()
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives every module its view, then checks that no source is left out of all.
# A view's folder is named after what it holds, so a changed border gets a
# fresh folder and no link a module lost can linger in an old build.
function(jury_module_views)
  get_property(modules GLOBAL PROPERTY JURY_MODULES)
  foreach(folder ${modules})
    jury_module_reach(${folder} reach)
    string(MD5 digest "${reach}")
    string(SUBSTRING ${digest} 0 10 digest)
    string(REPLACE "/" "_" name ${folder})
    set(view ${CMAKE_BINARY_DIR}/module-views/${name}-${digest})
    set(linked "")
    foreach(seen ${reach})
      # A folder inside one already linked (engine/platform/desktop in engine/platform) comes with it.
      set(inside FALSE)
      foreach(outer ${linked})
        string(FIND "${seen}/" "${outer}/" at)
        if(at EQUAL 0)
          set(inside TRUE)
        endif()
      endforeach()
      if(inside)
        continue()
      endif()
      list(APPEND linked ${seen})
      get_filename_component(parent ${view}/${seen} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      if(NOT IS_SYMLINK ${view}/${seen})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${view}/${seen} SYMBOLIC)
      endif()
    endforeach()
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      target_include_directories(${name} PRIVATE ${view})
    endif()
  endforeach()

  get_property(left_out GLOBAL PROPERTY JURY_LEFT_OUT)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine/*.cpp
       ${CMAKE_SOURCE_DIR}/game/*.cpp)
  foreach(source ${all})
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder IN_LIST modules AND NOT folder IN_LIST left_out AND NOT source STREQUAL "game/Main.cpp")
      message(FATAL_ERROR "${source} is in no module: declare ${folder} with jury_module() in CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# jury_aggregate(<name> <prefix>): an INTERFACE target with the objects of
# every module under <prefix>/ (one platform's folder only, by the build).
function(jury_aggregate name prefix)
  get_property(modules GLOBAL PROPERTY JURY_MODULES)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE jury_deps)
  target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  foreach(folder ${modules})
    string(FIND "${folder}/" "${prefix}/" at)
    string(REPLACE "/" "_" module ${folder})
    get_target_property(type ${module} TYPE)
    if(at EQUAL 0 AND type STREQUAL "OBJECT_LIBRARY")
      target_sources(${name} INTERFACE $<TARGET_OBJECTS:${module}>)
    endif()
  endforeach()
endfunction()
