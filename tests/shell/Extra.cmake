# The shell's tests build its layouts and pictures from the baked assets and leave their frames
# as PNGs beside the build for a look.
target_compile_definitions(shell_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/shell")
if(TARGET assets)
  add_dependencies(shell_tests assets)
endif()
# The start-up itself, as the game runs it.
target_link_libraries(shell_tests PRIVATE startup)
