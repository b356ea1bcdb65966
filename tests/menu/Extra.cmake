# The menu's tests build its layouts and pictures from the baked assets, run the start-up itself
# and leave their frames as PNGs beside the build for a look.
target_compile_definitions(menu_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/menu")
if(TARGET assets)
  add_dependencies(menu_tests assets)
endif()
target_link_libraries(menu_tests PRIVATE startup)
