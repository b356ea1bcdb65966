# The reports' tests run the shell from the baked assets.
target_compile_definitions(reports_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/reports")
if(TARGET assets)
  add_dependencies(reports_tests assets)
endif()
target_link_libraries(reports_tests PRIVATE startup)
