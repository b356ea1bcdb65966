# Writes OUT, a C++ list of every translation key the game's sources and layouts name (every
# string literal "str_..." written out whole), so the program can check at start-up that its
# table of texts holds them. Run as: cmake -DSOURCE_DIR=<src/game> -DOUT=<file> -P ScanTextKeys.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.json)
set(keys "")
foreach(file ${files})
  file(READ ${file} text)
  string(REGEX MATCHALL "\"str_[a-z0-9_]*[a-z0-9]\"" found "${text}")
  list(APPEND keys ${found})
endforeach()
list(REMOVE_DUPLICATES keys)
list(SORT keys)
set(body "// Made by the build from the game's sources; not edited by hand.\n#include \"app/TextKeysUsed.hpp\"\n\nnamespace app {\n\nconst std::vector<const char*>& text_keys_used() {\n  static const std::vector<const char*> keys = {\n")
foreach(key ${keys})
  string(APPEND body "      ${key},\n")
endforeach()
string(APPEND body "  };\n  return keys;\n}\n\n}  // namespace app\n")
# Rewritten only when the list changes, so that nothing rebuilds for nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL body)
  file(WRITE ${OUT} "${body}")
endif()
