# The simulated firmware and the test programs that run on it.

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE simulator_sources CONFIGURE_DEPENDS simulator/*.cpp)
add_library(simulator STATIC ${simulator_sources})
target_link_libraries(simulator PUBLIC fw_platform third_party::zlib)
set(globals_script ${CMAKE_SOURCE_DIR}/simulator/core/firmware_globals.ld)
target_link_options(simulator INTERFACE
  -Wl,-T,${globals_script} -Wl,--wrap=__cxa_atexit -Wl,--undefined=__wrap___cxa_atexit)

# add_unit_tests(<program> LIBRARIES <target>...)
# Builds every source below the current folder into one GoogleTest program.
function(add_unit_tests program)
  cmake_parse_arguments(PARSE_ARGV 1 tests "" "" "LIBRARIES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${program} ${sources})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(${program} PRIVATE ${tests_LIBRARIES} simulator GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

file(GLOB test_lists CONFIGURE_DEPENDS tests/*/CMakeLists.txt)
foreach(test_list ${test_lists})
  cmake_path(GET test_list PARENT_PATH folder)
  add_subdirectory(${folder})
endforeach()
