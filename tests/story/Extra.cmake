# The story's tests run the game modes with the menu's screens (built from the baked assets) and a
# player folder of their own.
if(TARGET assets)
  add_dependencies(story_tests assets)
endif()
target_link_libraries(story_tests PRIVATE startup)
target_compile_definitions(story_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/story")
# The kill test's thousand day changes take minutes: a label of their own, outside the presets'
# runs. `ctest --test-dir build/default -L soak` runs them.
add_test(NAME story_save_kill_soak
         COMMAND story_tests --gtest_also_run_disabled_tests --gtest_filter=SaveKill.DISABLED_ThousandDayChanges)
set_tests_properties(story_save_kill_soak PROPERTIES LABELS soak TIMEOUT 3600
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
