# The links' tests run the menu and the match screen from the baked assets and leave their frames
# as PNGs beside the build for a look.
target_compile_definitions(links_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/links")
if(TARGET assets)
  add_dependencies(links_tests assets)
endif()
