# A build may take its baked assets from another build tree of the same sources (TM_ASSETS_FROM,
# the sanitizer preset names the ordinary one): the bake costs the same whatever the build's
# flags, so it is done once. This build's asset folder is then a link to the other's, and its
# `assets` target brings the other's up to date. Without that tree (a clean machine, another
# checkout) the build bakes its own, as every build does.
set(TM_ASSETS_FROM "" CACHE PATH "Build tree of the same sources whose baked assets this build uses")
set(TM_ASSETS_SHARED FALSE)
if(TM_ASSETS_FROM AND EXISTS ${TM_ASSETS_FROM}/CMakeCache.txt)
  file(STRINGS ${TM_ASSETS_FROM}/CMakeCache.txt _home REGEX "^CMAKE_HOME_DIRECTORY:INTERNAL=")
  string(REPLACE "CMAKE_HOME_DIRECTORY:INTERNAL=" "" _home "${_home}")
  get_filename_component(_home "${_home}" REALPATH)
  get_filename_component(_here "${PROJECT_SOURCE_DIR}" REALPATH)
  get_filename_component(_from "${TM_ASSETS_FROM}" REALPATH)
  get_filename_component(_self "${CMAKE_BINARY_DIR}" REALPATH)
  if(_home STREQUAL _here AND NOT _from STREQUAL _self)
    set(TM_ASSETS_SHARED TRUE)
  endif()
endif()
if(TM_ASSETS_SHARED)
  message(STATUS "Assets: baked by ${TM_ASSETS_FROM}")
  file(MAKE_DIRECTORY ${TM_ASSETS_FROM}/assets)
  if(EXISTS ${TM_ASSET_DIR} AND NOT IS_SYMLINK ${TM_ASSET_DIR})
    file(REMOVE_RECURSE ${TM_ASSET_DIR})
  endif()
  file(CREATE_LINK ${TM_ASSETS_FROM}/assets ${TM_ASSET_DIR} SYMBOLIC)
elseif(IS_SYMLINK ${TM_ASSET_DIR})
  # Linked by an earlier configuration whose other tree is gone: bake here again.
  file(REMOVE ${TM_ASSET_DIR})
endif()
