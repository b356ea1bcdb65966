# The game in a real window on the desktop's OpenGL path, under an X display: the program runs on
# a virtual display of its own with a window manager where xvfb-run is there (as in CI), and skips
# its tests where no display or no OpenGL can be had.
target_link_libraries(${program} PRIVATE startup)
find_package(X11 REQUIRED)
target_link_libraries(${program} PRIVATE X11::X11)
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
find_program(TM_XVFB_RUN xvfb-run)
if(TM_XVFB_RUN)
  add_test(NAME desktop_tests COMMAND ${TM_XVFB_RUN} -a -s "-screen 0 2560x1440x24"
           ${CMAKE_CURRENT_LIST_DIR}/on-a-desktop.sh $<TARGET_FILE:${program}>)
else()
  add_test(NAME desktop_tests COMMAND ${program})
endif()
# A hang is a failure, not a wait.
set_tests_properties(desktop_tests PROPERTIES TIMEOUT 600)
set(area_runs_itself TRUE)
# The system's GL driver keeps allocations for the life of the process, which the leak checker
# would report as the game's.
if(TM_SANITIZE)
  set_tests_properties(desktop_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
