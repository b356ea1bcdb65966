# The sound checks read the synthesiser's WAVs, which stay in the build's work folder.
target_compile_definitions(${program} PRIVATE TM_TEST_ASSET_WORK_DIR="${TM_ASSET_WORK_DIR}")
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
