# The kill test's thousand day changes take minutes: a label of their own, outside the presets'
# runs. `ctest --test-dir build/default -L soak` runs them.
add_test(NAME story_save_kill_soak
         COMMAND ${program} --gtest_also_run_disabled_tests --gtest_filter=SaveKill.DISABLED_ThousandDayChanges)
set_tests_properties(story_save_kill_soak PROPERTIES LABELS soak TIMEOUT 3600
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
