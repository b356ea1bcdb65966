# The story's tests run the game modes with the menu's screens (built from the baked assets) and a
# player folder of their own.
if(TARGET assets)
  add_dependencies(story_tests assets)
endif()
target_link_libraries(story_tests PRIVATE startup)
# story_save_fuzz: libFuzzer on the story save reader, when clang with libFuzzer is installed. Not
# part of the default build: `cmake --build --preset default --target story_save_fuzz`, then run
# `<build>/story_save_fuzz -max_total_time=300 <corpus folder> <source>/tests/story/save_corpus`.
find_program(TM_CLANGXX NAMES clang++ clang++-14)
if(TM_CLANGXX)
  set(_src ${PROJECT_SOURCE_DIR})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/story_save_fuzz
    COMMAND ${TM_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -I${_src}/src -I${_src}/tests
            ${_src}/tests/story/SaveRecordFuzzer.cpp
            ${_src}/tests/story/SaveRecordProperties.cpp
            ${_src}/src/game/global/game_modes/story/save_game/StorySaveGame.cpp
            -o ${CMAKE_BINARY_DIR}/story_save_fuzz
    DEPENDS ${_src}/tests/story/SaveRecordFuzzer.cpp
            ${_src}/tests/story/SaveRecordProperties.cpp
            ${_src}/tests/story/SaveRecordProperties.hpp
            ${_src}/src/game/global/game_modes/story/save_game/StorySaveGame.cpp
            ${_src}/src/game/global/game_modes/story/save_game/StorySaveGame.hpp
    COMMENT "libFuzzer target for the story save reader" VERBATIM)
  add_custom_target(story_save_fuzz DEPENDS ${CMAKE_BINARY_DIR}/story_save_fuzz)
endif()
target_compile_definitions(story_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/story")
# The kill test's thousand day changes take minutes: a label of their own, outside the presets'
# runs. `ctest --test-dir build/default -L soak` runs them.
add_test(NAME story_save_kill_soak
         COMMAND story_tests --gtest_also_run_disabled_tests --gtest_filter=SaveKill.DISABLED_ThousandDayChanges)
set_tests_properties(story_save_kill_soak PROPERTIES LABELS soak TIMEOUT 3600
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
