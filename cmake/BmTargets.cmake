# One static library per source folder: every .cpp below DIR (not in sub-folders that hold
# a CMakeLists.txt of their own). Headers are included by their path from the project root.
function(bm_library name dir)
  cmake_parse_arguments(BM "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  # EXCLUDE names sub-folders (from the project root) that build as libraries of their own.
  foreach(excluded ${BM_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${BM_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${BM_DEPS})
  endif()
endfunction()

# One test executable per test folder, registered with CTest test by test.
function(bm_test name dir)
  cmake_parse_arguments(BM "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${BM_DEPS} GTest::gtest GTest::gmock bm_testmain)
  target_compile_definitions(${name} PRIVATE BM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
                                             BM_TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
