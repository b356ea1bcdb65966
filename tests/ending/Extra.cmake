# The ending screen is built from the baked layouts and pictures, and leaves its frames as PNGs
# beside the build for a look.
target_compile_definitions(ending_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/ending")
if(TARGET assets)
  add_dependencies(ending_tests assets)
endif()
