find_package(GTest REQUIRED)
include(GoogleTest)

# halvoran_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with ctest.
function(halvoran_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  halvoran_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# halvoran_gui_test(<name> SOURCES ... LIBS ...): a GoogleTest executable whose main creates the application
# object on the offscreen platform, so widgets are driven without a display; it links the GUI test support
# (tests/support/gui: the scripted UiServices).
function(halvoran_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gui_test_support Qt6::Widgets Qt6::Test GTest::gmock
    GTest::gtest Threads::Threads)
  halvoran_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# halvoran_desktop_test(<name> SOURCES ... LIBS ...): a GoogleTest executable whose tests run each on a virtual
# display of its own under a window manager (tests/support/desktop/on-desktop), on the xcb platform, for what
# the window system shows of the program's windows: titles, states, stacking, input.
function(halvoran_desktop_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/DesktopTestMain.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/desktop/WindowSystem.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/desktop/on-desktop)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test GTest::gmock GTest::gtest
    Threads::Threads)
  halvoran_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=xcb)
endfunction()
