# The cases of a test program run in batches: each ctest test is a batch of
# about QD_TEST_BATCH_SIZE cases in one process (tests/support/batches), so
# that loading the program under the sanitizers and its leak check at exit
# are paid once per batch rather than once per case. The plan is made when
# ctest starts, from the program's own list of cases, so a new test file or
# case joins a batch without any edit here.
#
#   qd_test_batches(<target> [TIMEOUT <seconds>] [BATCH_SIZE <cases>])
#
# BATCH_SIZE caps a program whose cases are slow (each runs the application):
# before a run has noted their durations, which then keep a batch to about
# a minute, they would otherwise queue up four dozen deep in one process.
# TIMEOUT bounds one batch (ctest kills it past that); a case that gives no
# output within QD_CASE_TIMEOUT seconds (300 by default) is named as hung by
# the launcher, which goes on with the rest of the batch.
set(QD_TEST_BATCH_SIZE 48 CACHE STRING "Cases of a test program that run in one process")
set(QD_TEST_BATCH_TIMEOUT 1800 CACHE STRING "Seconds a batch of cases may take before ctest ends it")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(qd_test_batches target)
  cmake_parse_arguments(ARG "" "TIMEOUT;BATCH_SIZE" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${QD_TEST_BATCH_TIMEOUT})
  endif()
  if(NOT ARG_BATCH_SIZE)
    set(ARG_BATCH_SIZE ${QD_TEST_BATCH_SIZE})
  endif()
  set(batches ${PROJECT_SOURCE_DIR}/tests/support/batches)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches_include.cmake)
  set(plan_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.ctest.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  execute_process(COMMAND [==[${Python3_EXECUTABLE}]==] [==[${batches}/plan_batches.py]==]
    [==[$<TARGET_FILE:${target}>]==] ${target} [==[${CMAKE_CURRENT_BINARY_DIR}]==]
    ${ARG_BATCH_SIZE} ${ARG_TIMEOUT} [==[${batches}/run_batch.py]==]
    [==[QD_RESOURCES=${PROJECT_SOURCE_DIR}/resources]==]
    RESULT_VARIABLE planned ERROR_VARIABLE plan_error)
  if(planned EQUAL 0)
    include([==[${plan_file}]==])
  else()
    add_test(${target}_NOT_PLANNED ${target}_NOT_PLANNED)
    message(WARNING \"${target}: no batches planned: \${plan_error}\")
  endif()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
