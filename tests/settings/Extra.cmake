# settings_fuzz: libFuzzer on the settings reader, when clang with libFuzzer is installed. Not part
# of the default build: `cmake --build --preset default --target settings_fuzz`, then run
# `<build>/settings_fuzz -max_total_time=300 <corpus folder>`.
find_program(TM_CLANGXX NAMES clang++ clang++-14)
if(TM_CLANGXX)
  set(_src ${PROJECT_SOURCE_DIR})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/settings_fuzz
    COMMAND ${TM_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -I${_src}/src -I${_src}/tests
            ${_src}/tests/settings/SettingsFileFuzzer.cpp
            ${_src}/tests/settings/SettingsFileProperties.cpp
            ${_src}/src/engine/platform/IniFile.cpp
            -o ${CMAKE_BINARY_DIR}/settings_fuzz
    DEPENDS ${_src}/tests/settings/SettingsFileFuzzer.cpp
            ${_src}/tests/settings/SettingsFileProperties.cpp
            ${_src}/tests/settings/SettingsFileProperties.hpp
            ${_src}/src/engine/platform/IniFile.cpp ${_src}/src/engine/platform/IniFile.hpp
    COMMENT "libFuzzer target for the settings reader" VERBATIM)
  add_custom_target(settings_fuzz DEPENDS ${CMAKE_BINARY_DIR}/settings_fuzz)
endif()
