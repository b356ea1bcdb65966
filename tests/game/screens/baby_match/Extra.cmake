# The match screen's tests play the real game from its start-up, through the menu, from the baked
# assets.
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
target_link_libraries(${program} PRIVATE startup)
# Under the sanitizers every frame costs many times more: the bot plays fewer days there.
if(TM_SANITIZE)
  target_compile_definitions(${program} PRIVATE TM_BOT_DAYS=5)
else()
  target_compile_definitions(${program} PRIVATE TM_BOT_DAYS=30)
endif()
# The long runs, labelled soak and outside the presets' runs (which play a short stretch of each):
# 10,000 endless days and 100 stories, under the sanitizers in the soak preset's build.
add_test(NAME match_soak COMMAND ${program} --gtest_filter=EndlessSoak.*:StorySoak.*)
set_tests_properties(match_soak PROPERTIES LABELS soak TIMEOUT 86400
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;TM_SOAK_DAYS=10000;TM_SOAK_STORIES=100")
