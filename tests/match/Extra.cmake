# The match screen's tests play the real game from its start-up, through the menu, and leave
# frames of every phase as PNGs beside the build for a look.
target_compile_definitions(match_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/match")
# Under the sanitizers every frame costs many times more: the bot plays fewer days there.
if(TM_SANITIZE)
  target_compile_definitions(match_tests PRIVATE TM_BOT_DAYS=5)
else()
  target_compile_definitions(match_tests PRIVATE TM_BOT_DAYS=30)
endif()
if(TARGET assets)
  add_dependencies(match_tests assets)
endif()
target_link_libraries(match_tests PRIVATE startup)
# The long runs, labelled soak and outside the presets' runs (which play a short smoke of each):
# 10,000 endless days and 100 stories. `ctest --test-dir build/asan -L soak` runs them.
add_test(NAME match_soak COMMAND match_tests --gtest_filter=EndlessSoak.*:StorySoak.*)
set_tests_properties(match_soak PROPERTIES LABELS soak TIMEOUT 86400
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;TM_SOAK_DAYS=10000;TM_SOAK_STORIES=100")
