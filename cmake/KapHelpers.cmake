# The sources of one folder (not its tests/ or main/ sub-folders).
function(kv_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${srcs} PARENT_SCOPE)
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
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${dir})
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KV_TEST_DATA=${dir}/data"
    TIMEOUT 900)
endfunction()
