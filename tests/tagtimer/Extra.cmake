# The tag and timer tests build their elements from the baked assets and leave gallery frames
# beside the build for a look.
target_compile_definitions(tagtimer_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/tagtimer")
if(TARGET assets)
  add_dependencies(tagtimer_tests assets)
endif()
