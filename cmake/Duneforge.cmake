# One library per source folder. Its sources are every .cpp below the folder. Its include root is a
# folder of links to the source folders it may see (its own and those of its dependencies, transitively),
# so an include of a folder above it fails to compile.
#
#   duneforge_library(<folder> [DEPS <folder>...] [LIBS <imported targets>...])
#
# makes the target duneforge_<name>, where <name> is the folder's last component.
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
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${dep_targets} ${A_LIBS})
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
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${A_LIBS} duneforge_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
