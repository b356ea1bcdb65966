# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need). Libraries come from the prefix passed as CMAKE_FIND_ROOT_PATH
# (see scripts/build-windows.sh); test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12's overlap check reports std::string's inlined copies at -O3 (a known false alarm of
# that version), which the desktop build at -O2 does not meet.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# One self-contained program: the compiler's own runtimes (libstdc++, libgcc, winpthread) are
# linked in, so the player's folder holds no DLL of ours.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TM_WINE NAMES wine wine64)
if(TM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TM_WINE})
endif()
