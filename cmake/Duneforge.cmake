# One library per source folder. Its sources are every .cpp below the folder. Its include root is a
# folder of links to the source folders it may see (its own and those of its dependencies, transitively),
# so an include of a folder above it fails to compile.
#
#   duneforge_library(<folder> [DEPS <folder>...] [LIBS <imported targets>...])
#
# makes the target duneforge_<name>, where <name> is the folder's last component.
# Some translation units (the codec's message tables and the tests that sweep them) take 2.5 to 4 GB
# each to compile under the sanitizers. They compile in a Ninja pool of their own, sized from the
# machine's memory, so a parallel build does not run out of memory when several of them meet.
cmake_host_system_information(RESULT duneforge_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR duneforge_heavy_default "${duneforge_memory_mib} / 10240")
if(duneforge_heavy_default LESS 1)
  set(duneforge_heavy_default 1)
endif()
set(DUNEFORGE_HEAVY_JOBS ${duneforge_heavy_default} CACHE STRING
  "How many memory-heavy translation units compile at once (Ninja)")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS duneforge_heavy=${DUNEFORGE_HEAVY_JOBS})
set(DUNEFORGE_HEAVY_SOURCES
  "/protocol/formatters/MessageFormatter\\.cpp$"
  "/net/ServerConnection\\.cpp$"
  "/tests/protocol/Completeness[A-Za-z0-9]*Test\\.cpp$"
  "/tests/protocol/UnionTest\\.cpp$")

# Moves the heavy sources out of <sources_var> into an OBJECT library <target>_heavy compiled in the
# heavy pool; <out_var> is set to the library's name, or to empty when there are none.
function(duneforge_split_heavy target sources_var out_var)
  set(heavy)
  foreach(src IN LISTS ${sources_var})
    foreach(pattern IN LISTS DUNEFORGE_HEAVY_SOURCES)
      if(src MATCHES "${pattern}")
        list(APPEND heavy ${src})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
  if(NOT heavy)
    return()
  endif()
  set(rest ${${sources_var}})
  list(REMOVE_ITEM rest ${heavy})
  add_library(${target}_heavy OBJECT ${heavy})
  set_property(TARGET ${target}_heavy PROPERTY JOB_POOL_COMPILE duneforge_heavy)
  set(${sources_var} ${rest} PARENT_SCOPE)
  set(${out_var} ${target}_heavy PARENT_SCOPE)
endfunction()

# Most of a unit's compile time is spent parsing the standard library, nlohmann-json, {fmt} and, in the
# tests, GoogleTest. Targets with several units precompile those headers once.
set(DUNEFORGE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <span>
  <string> <string_view> <tuple> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <fmt/format.h>)
set(DUNEFORGE_PCH_MIN_SOURCES 6)

function(duneforge_precompile target sources_var)
  list(LENGTH ${sources_var} count)
  if(NOT DUNEFORGE_PCH OR count LESS DUNEFORGE_PCH_MIN_SOURCES)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${DUNEFORGE_PCH_HEADERS} ${ARGN})
endfunction()

function(duneforge_target_name folder out)
  get_filename_component(name ${folder} NAME)
  set(${out} duneforge_${name} PARENT_SCOPE)
endfunction()

function(duneforge_library folder)
  cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
  duneforge_target_name(${folder} target)

  set(visible ${folder})
  foreach(dep IN LISTS A_DEPS)
    get_property(dep_visible GLOBAL PROPERTY DUNEFORGE_VISIBLE_${dep})
    if(NOT dep_visible)
      message(FATAL_ERROR "${folder}: dependency ${dep} is not declared yet (declare lower layers first)")
    endif()
    list(APPEND visible ${dep_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY DUNEFORGE_VISIBLE_${folder} ${visible})

  set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
  file(REMOVE_RECURSE ${root})
  foreach(v IN LISTS visible)
    get_filename_component(parent ${root}/${v} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${v} ${root}/${v} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(dep_targets)
  foreach(dep IN LISTS A_DEPS)
    duneforge_target_name(${dep} dep_target)
    list(APPEND dep_targets ${dep_target})
  endforeach()

  if(sources)
    duneforge_split_heavy(${target} sources heavy)
    add_library(${target} STATIC ${sources})
    duneforge_precompile(${target} sources)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${dep_targets} ${A_LIBS})
    if(heavy)
      target_include_directories(${heavy} PRIVATE ${root})
      target_link_libraries(${heavy} PRIVATE ${dep_targets} ${A_LIBS})
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${heavy}>)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${dep_targets} ${A_LIBS})
  endif()
endfunction()

# A GoogleTest program for one folder of tests/, linked against the given libraries.
function(duneforge_tests folder)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(target tests_${name})
  duneforge_split_heavy(${target} sources heavy)
  add_executable(${target} ${sources})
  # At -O2, gcc 12 reports false array-bounds warnings from standard headers that come through a
  # precompiled header into test code; the tests precompile only in the sanitizer builds (-O1).
  if(DUNEFORGE_SANITIZE)
    duneforge_precompile(${target} sources <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_link_libraries(${target} PRIVATE ${A_LIBS} duneforge_testsupport GTest::gmock GTest::gtest_main)
  if(heavy)
    target_link_libraries(${heavy} PRIVATE ${A_LIBS} duneforge_testsupport GTest::gmock)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${heavy}>)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
