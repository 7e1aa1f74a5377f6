# The sources of one folder (not its tests/ or main/ sub-folders).
function(kv_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Two warnings that say nothing about test code. The test programs are unity
# builds: each test file is included into a combined source, so GCC takes the
# anonymous-namespace fixtures of a test file for a header's and warns that
# the tests derived from them use the anonymous namespace
# (-Wsubobject-linkage). And GoogleTest's assertion macros end in an else
# that is meant to stand unbraced under an if (-Wdangling-else).
function(kv_test_warnings target)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage -Wno-dangling-else)
endfunction()

# Every test runs on a desk of its own (tools/test-desk.sh): home, XDG
# folders, drive folders and temporary folder, removed when it passes, so a
# test never reads or leaves anything in the user's own. The desk is the test
# programs' "emulator": CTest puts it before every command of such a target,
# the scenarios' one entry per test included.
set(KV_TEST_DESK ${CMAKE_SOURCE_DIR}/tools/test-desk.sh)
function(kv_test_on_desk target)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${KV_TEST_DESK})
endfunction()

# One test program per folder: <folder>/tests/*.cpp, linked with the given
# libraries and GoogleTest, registered as one CTest test.
function(kv_tests folder)
  set(dir ${CMAKE_SOURCE_DIR}/${folder}/tests)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(test_${name} ${srcs})
  set_property(GLOBAL APPEND PROPERTY KV_TEST_TARGETS test_${name})
  kv_test_warnings(test_${name})
  kv_test_on_desk(test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${dir})
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # Each test program keeps a registry of its own: the PDF printer's autosave
  # folder lives there, and two programs printing at once would send each
  # other's files away and wait for them.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KV_TEST_DATA=${dir}/data;KAPVIEWER_REGISTRY=${CMAKE_BINARY_DIR}/test-registry/${name}.ini"
    FIXTURES_REQUIRED kvleftovers
    TIMEOUT 900)
endfunction()

# The scenario tests: app/scenarios/*.cpp in one program, each scenario
# (a test of its own) a CTest entry of its own, so that each starts the
# program in a fresh process. The pictures they take go to scenario-output/.
function(kv_scenarios)
  set(dir ${CMAKE_SOURCE_DIR}/app/scenarios)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_scenarios ${srcs})
  set_property(GLOBAL APPEND PROPERTY KV_TEST_TARGETS test_scenarios)
  kv_test_warnings(test_scenarios)
  kv_test_on_desk(test_scenarios)
  target_link_libraries(test_scenarios PRIVATE kvsystem kvscenario GTest::gtest)
  include(GoogleTest)
  gtest_add_tests(TARGET test_scenarios SOURCES ${srcs} TEST_PREFIX "scenario."
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TEST_LIST kv_scenario_tests)
  set_tests_properties(${kv_scenario_tests} PROPERTIES
    ENVIRONMENT "KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KV_SCENARIO_OUTPUT=${CMAKE_BINARY_DIR}/scenario-output"
    TIMEOUT 300
    FIXTURES_REQUIRED kvleftovers
    # A scenario waits for the program as a person would; on a small machine
    # busy with other test programs those waits would run out.
    RUN_SERIAL TRUE)
endfunction()
