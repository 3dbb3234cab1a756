# beatclash_add_test(NAME SOURCES a.cpp b.cpp LIBS bc_x bc_y)
# One GoogleTest program per test folder; each test case becomes a CTest test.
include(GoogleTest)
enable_testing()

function(beatclash_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # EnglishLocale.cpp: the tests run in the C locale, whatever the machine's.
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/EnglishLocale.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Helpers every test program may use: support/ReadAll.h, ...
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    BEATCLASH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BEATCLASH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
