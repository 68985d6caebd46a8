# pinaro_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT <s>])
#
# Plain tests run on Qt's offscreen platform and need no display. GUI tests run in the
# X server that test.sh starts (DISPLAY is passed through) and one at a time, since they
# share focus, pointer and the tray.
function(pinaro_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  pinaro_precompile_test(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Qt's own watchdog ends a stuck test function shortly before ctest would, and names it
  # (with a stack trace where gdb is installed) instead of leaving a bare timeout.
  math(EXPR watchdog_ms "${T_TIMEOUT} * 2000 / 3")
  # Earlier texts a test keeps stay in the build tree, never in the user's state folder.
  set(env "PINARO_TEST=1" "QTEST_FUNCTION_TIMEOUT=${watchdog_ms}"
    "XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${name}")
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE LABELS gui)
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    set_tests_properties(${name} PROPERTIES LABELS logic)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
