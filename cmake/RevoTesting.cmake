# SPDX-License-Identifier: GPL-3.0-or-later
# revo_add_qtest(name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [ENV K=V ...] [XVFB])
# One Qt Test executable per behaviour group, run offscreen with locale and time zone pinned;
# XVFB runs it in a real X window instead.
function(revo_add_qtest name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(_platform offscreen)
  if(T_XVFB)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set(_platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=${_platform};LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=Asia/Shanghai;REVO_SOURCE_DIR=${CMAKE_SOURCE_DIR};REVO_BIN_DIR=${REVO_OUTPUT_DIR};QTWEBENGINE_DISABLE_SANDBOX=1;ASAN_OPTIONS=detect_leaks=0;${T_ENV}")
  # Suites that start an X server (xvfb-run -a takes the first free display, and two
  # starting at once take the same one) run one at a time.
  if(T_XVFB OR "e2e" IN_LIST T_LABELS OR "package" IN_LIST T_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endfunction()
