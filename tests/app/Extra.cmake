# The game is run as its own process, from a copy of the build and from an installed prefix, and
# its start-up as the program runs it.
add_dependencies(${program} tallowmere)
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
target_link_libraries(${program} PRIVATE startup)
target_compile_definitions(${program} PRIVATE TM_TEST_GAME_EXE="$<TARGET_FILE:tallowmere>"
                           TM_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
