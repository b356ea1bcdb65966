# cmake -DASSET_DIR= -DOUT_DIR= -DNAME= -DPYTHON= -DPACKAGER= -DSUBSETTER= -P WebPackage.cmake
# Packs ASSET_DIR as /assets into OUT_DIR/NAME.data (+ NAME.data.js, which loads it), unless the
# package already holds exactly these files: an unchanged package keeps browsers' caches valid.
#
# Music is baked twice: MP3 for the desktop, and Ogg with loop points for mixers whose MP3 decoder
# ignores the LAME tag that makes the MP3 loop without a seam, as the browser build's does. The
# browser gets the Ogg only, and the MP3's name leads to it (SDL_mixer tells the format from the
# bytes, not from the name), so the game asks for its tracks by the same names everywhere.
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
# Fonts go in cut down to the scripts the game writes in (Latin, Cyrillic, punctuation and
# common symbols) plus every character of the texts in the assets (translations, layouts). Their
# shaping tables and hinting stay, so a kept character looks exactly as on the desktop.
set(_unicodes "U+0020-007E,U+00A0-024F,U+0300-036F,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-22FF,U+25A0-27BF,U+FFFD")
set(_fonts "")
set(_texts "")
foreach(_file ${_files})
  if(_file MATCHES "\\.(ttf|otf)$")
    list(APPEND _fonts ${_file})
    list(APPEND _excludes --exclude ${ASSET_DIR}/${_file})
  elseif(_file MATCHES "\\.(csv|json)$")
    list(APPEND _texts ${_file})
  endif()
endforeach()

set(_manifest "linked as OGG: ${_twins}\nfonts cut to: ${_unicodes}\n")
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
set(_cut_dir ${OUT_DIR}/${NAME}.fonts)
file(REMOVE_RECURSE ${_cut_dir})
file(MAKE_DIRECTORY ${_cut_dir})
set(_all_text "")
foreach(_text ${_texts})
  file(READ ${ASSET_DIR}/${_text} _content)
  string(APPEND _all_text "${_content}")
endforeach()
file(WRITE ${_cut_dir}/texts.txt "${_all_text}")
set(_cut_fonts "")
foreach(_font ${_fonts})
  get_filename_component(_dir ${_cut_dir}/${_font} DIRECTORY)
  file(MAKE_DIRECTORY ${_dir})
  execute_process(
    COMMAND ${SUBSETTER} ${ASSET_DIR}/${_font} --unicodes=${_unicodes}
            --text-file=${_cut_dir}/texts.txt --layout-features=* --output-file=${_cut_dir}/${_font}
    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cutting ${_font} failed (${_rc}): ${_err}")
  endif()
  list(APPEND _cut_fonts ${_cut_dir}/${_font}@/assets/${_font})
endforeach()

# Run in the output folder with bare names: the loader names its package by the path it was given.
execute_process(
  COMMAND ${PYTHON} ${PACKAGER} ${NAME}.data --preload ${ASSET_DIR}@/assets ${_cut_fonts}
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
