# One library per source folder. Sources are the folder's .cpp files (searched
# again at build time), so adding a class is adding its files. A folder that
# has no sources yet becomes an empty library.
#
#   qd_library(<target> DEPS <libraries...>)
#
# Classes register themselves with the class registry from static
# initialisers. The libraries are shared, and executables keep every one they
# name (qd_link_whole), so those initialisers always run.
function(qd_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A folder without code yet still makes a real library, so that others
    # can link it and it can take private dependencies.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${placeholder} "// ${target} has no sources yet.\n")
    set(sources ${placeholder})
  endif()
  add_library(${target} SHARED ${sources})
  set_property(GLOBAL APPEND PROPERTY QD_LIBRARIES ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Links libraries so that their self-registering classes are loaded even when
# the executable names none of their symbols.
function(qd_link_whole target)
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# One GoogleTest executable per test folder; its cases run in batches of a
# few dozen per process (cmake/QDTestBatches.cmake). Fixtures give every case
# a fresh platform; a case that needs a process of its own says so in its
# name ("...OwnProcess").
#
#   qd_test(<target> LIBS <libraries...> [DEPS <libraries...>] [TIMEOUT <seconds per batch>]
#           [BATCH_SIZE <cases per process>])
function(qd_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT;BATCH_SIZE" "LIBS;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder whose first test is still being written
  endif()
  # What every test program carries (leak suppressions, case timing, the
  # leftover check) is compiled once, in tests/support, and linked as objects
  # so that its self-installing listeners are always in.
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE qd_test_process)
  qd_link_whole(${target} ${ARG_LIBS})
  # With the toolkit linked, windows left visible count among a case's leftovers too.
  qd_depends_on(links_ui qd_ui ${ARG_LIBS})
  if(links_ui)
    target_link_libraries(${target} PRIVATE qd_test_window_leftovers)
  endif()
  # With the network layer linked, transfers still counted in flight too.
  qd_depends_on(links_net qd_net ${ARG_LIBS})
  if(links_net)
    target_link_libraries(${target} PRIVATE qd_test_network_leftovers)
  endif()
  # With the picture cache by address linked, the pictures it keeps decoded too.
  qd_depends_on(links_netimage qd_netimage ${ARG_LIBS})
  if(links_netimage)
    target_link_libraries(${target} PRIVATE qd_test_picture_leftovers)
  endif()
  # With the security layer linked, the credential store lets go of the case's home.
  qd_depends_on(links_security qd_security ${ARG_LIBS})
  if(links_security)
    target_link_libraries(${target} PRIVATE qd_test_credential_leftovers)
  endif()
  # With the service stand-ins linked, what a case recorded with them is forgotten after it.
  qd_depends_on(links_services qd_services ${ARG_LIBS})
  if(links_services)
    target_link_libraries(${target} PRIVATE qd_test_service_leftovers)
  endif()
  target_link_libraries(${target} PRIVATE qd_testsupport ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  set(batch_options)
  foreach(option TIMEOUT BATCH_SIZE)
    if(ARG_${option})
      list(APPEND batch_options ${option} ${ARG_${option}})
    endif()
  endforeach()
  qd_test_batches(${target} ${batch_options})
endfunction()

# Sets <out> to TRUE when one of the libraries is <library> or links it, directly or further down.
function(qd_depends_on out library)
  set(${out} FALSE PARENT_SCOPE)
  set(seen "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL library)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(deps ${current} LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
endfunction()
