# The card's tests build its layouts and pictures from the baked assets and leave a sheet of
# rendered couples beside the build for a look.
target_compile_definitions(parent_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/parent")
if(TARGET assets)
  add_dependencies(parent_tests assets)
endif()
