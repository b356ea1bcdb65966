# Warnings are bugs: on everywhere, errors when CI is set.
add_compile_options(-Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  add_compile_options(-Werror)
endif()

# A unity build (the Windows build's) compiles sources as headers of one file, where GCC takes a
# type a source keeps to itself (a lambda in a coroutine's frame, a type of its unnamed namespace)
# for one that a header shares with other files.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Options for programs built with precompiled headers: GCC 12 loses its exemption for the standard
# library's own code when that code comes from a precompiled header, and its bounds and overflow
# checks then report std::string's inlined copies (their known false alarms) as the program's own.
set(TM_PCH_WARNING_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TM_PCH_WARNING_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()
