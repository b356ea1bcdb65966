# cmake -DASSET_DIR= -DOUT_DIR= -DNAME= -DPYTHON= -DPACKAGER= -P WebPackage.cmake
# Packs ASSET_DIR as /assets into OUT_DIR/NAME.data (+ NAME.data.js, which loads it), unless the
# package already holds exactly these files: an unchanged package keeps browsers' caches valid.
#
# Music is baked twice, as MP3 and as OGG (which loops without a gap). The browser gets the OGG
# only, and the MP3's name leads to it: SDL_mixer tells the format from the bytes, not the name.
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(SORT _files)
set(_twins "")
set(_excludes "")
foreach(_file ${_files})
  if(_file MATCHES "\\.mp3$")
    string(REGEX REPLACE "\\.mp3$" ".ogg" _ogg "${_file}")
    if(EXISTS ${ASSET_DIR}/${_ogg})
      list(APPEND _twins ${_file})
      list(APPEND _excludes --exclude ${ASSET_DIR}/${_file})
    endif()
  endif()
endforeach()
if(_twins)
  list(REMOVE_ITEM _files ${_twins})
endif()
set(_manifest "linked as OGG: ${_twins}\n")
foreach(_file ${_files})
  file(SHA256 ${ASSET_DIR}/${_file} _hash)
  string(APPEND _manifest "${_hash} ${_file}\n")
endforeach()
set(_manifest_file ${OUT_DIR}/${NAME}.data.manifest)
if(EXISTS ${_manifest_file} AND EXISTS ${OUT_DIR}/${NAME}.data AND EXISTS ${OUT_DIR}/${NAME}.data.js)
  file(READ ${_manifest_file} _old)
  if(_old STREQUAL _manifest)
    return()
  endif()
endif()
list(LENGTH _files _count)
message(STATUS "Packing ${_count} asset files into ${NAME}.data")
if(_count EQUAL 0)   # the packager refuses an empty folder; a build without assets still runs
  file(WRITE ${OUT_DIR}/${NAME}.data "")
  file(WRITE ${OUT_DIR}/${NAME}.data.js "// no assets\n")
  file(WRITE ${_manifest_file} "${_manifest}")
  return()
endif()
# Run in the output folder with bare names: the loader names its package by the path it was given.
execute_process(
  COMMAND ${PYTHON} ${PACKAGER} ${NAME}.data --preload ${ASSET_DIR}@/assets
          ${_excludes} --js-output=${NAME}.data.js --no-node
  WORKING_DIRECTORY ${OUT_DIR}
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "file_packager failed (${_rc})")
endif()
if(_twins)
  set(_links "")
  foreach(_twin ${_twins})
    string(APPEND _links "'/assets/${_twin}',")
  endforeach()
  file(APPEND ${OUT_DIR}/${NAME}.data.js
    "\n// MP3 names of tracks packed as OGG only (preRun functions run last pushed first, so the\n"
    "// folders may not be there yet).\n"
    "Module['preRun'].push(function () {\n"
    "  [${_links}].forEach(function (mp3) {\n"
    "    var slash = mp3.lastIndexOf('/');\n"
    "    FS.mkdirTree(mp3.slice(0, slash));\n"
    "    FS.symlink(mp3.slice(slash + 1).replace(/\\.mp3$/, '.ogg'), mp3);\n"
    "  });\n"
    "});\n")
endif()
file(WRITE ${_manifest_file} "${_manifest}")
