# The settings card and the pause overlay are built from the baked layouts and pictures; their
# frames are left as PNGs beside the build for a look.
target_compile_definitions(settings_menu_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/settings_menu")
if(TARGET assets)
  add_dependencies(settings_menu_tests assets)
endif()
