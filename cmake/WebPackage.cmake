# cmake -DASSET_DIR= -DOUT_DIR= -DNAME= -DPYTHON= -DPACKAGER= -P WebPackage.cmake
# Packs ASSET_DIR as /assets into OUT_DIR/NAME.data (+ NAME.data.js, which loads it), unless the
# package already holds exactly these files: an unchanged package keeps browsers' caches valid.
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(SORT _files)
set(_manifest "")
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
          --js-output=${NAME}.data.js --no-node
  WORKING_DIRECTORY ${OUT_DIR}
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "file_packager failed (${_rc})")
endif()
file(WRITE ${_manifest_file} "${_manifest}")
