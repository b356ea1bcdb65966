# The game is run as its own process, from a copy of the build and from an installed prefix.
add_dependencies(install_tests tallowmere)
if(TARGET assets)
  add_dependencies(install_tests assets)
endif()
target_compile_definitions(install_tests PRIVATE TM_TEST_GAME_EXE="$<TARGET_FILE:tallowmere>"
                           TM_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
