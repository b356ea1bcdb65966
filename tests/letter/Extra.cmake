# The table's elements are built from the baked layouts and pictures, and leave their frames as
# PNGs beside the build for a look.
target_compile_definitions(letter_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/letter")
if(TARGET assets)
  add_dependencies(letter_tests assets)
endif()
