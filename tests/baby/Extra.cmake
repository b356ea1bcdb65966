# The baby figures' gallery leaves its frames as PNGs beside the build for a look.
target_compile_definitions(baby_tests PRIVATE TM_TEST_SHOT_DIR="${CMAKE_BINARY_DIR}/shots/baby")
