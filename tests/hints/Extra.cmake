# The hint book's tests build its layout and pictures from the baked assets and leave their frames
# as PNGs beside the build for a look.
target_compile_definitions(hints_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/hints")
if(TARGET assets)
  add_dependencies(hints_tests assets)
endif()
