# vordane_folder_sources(OUT [DIR]): every .cpp below DIR (default: the current source folder) except those under
# a main/ folder (entry points, which get executables of their own).
function(vordane_folder_sources out)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${dir} ${source})
    if(relative MATCHES "(^|/)main/")
      list(REMOVE_ITEM sources ${source})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vordane_add_layer(NAME DEPS... [SOURCE_DIR DIR] [PRIVATE_INCLUDES...]): one static library per source folder
# (DIR, default the current one), made of every .cpp below it except those under main/ (entry points).
# A folder with no sources yet becomes an interface library so that the layers above can already name it.
function(vordane_add_layer name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR" "DEPS;PRIVATE_INCLUDES" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  vordane_folder_sources(sources ${ARG_SOURCE_DIR})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${ARG_PRIVATE_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vordane_add_tests(NAME DEPS...): one GoogleTest executable per tested folder, run by CTest with the build
# directory (which holds data/) as its working directory.
function(vordane_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  vordane_folder_sources(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# vordane_add_to_every_executable(DIR SOURCE): adds SOURCE to every executable defined in DIR or below it.
function(vordane_add_to_every_executable dir source)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${source})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vordane_add_to_every_executable(${subdir} ${source})
  endforeach()
endfunction()
