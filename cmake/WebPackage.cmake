# cmake -DASSET_DIR= -DOUT_DIR= -DNAME= -DPYTHON= -DPACKAGER= -DSUBSETTER= [-DJPEG_TOOL=] -P WebPackage.cmake
cmake_policy(SET CMP0057 NEW)   # IN_LIST
# Packs ASSET_DIR as /assets into two packages: OUT_DIR/NAME.data (+ NAME.data.js, which loads it)
# with what the first screens need, loaded before the first frame, and NAME-late.data (+ .js)
# with the rest (the music, the match table's pictures and sounds), which the page asks for once
# the game is on screen. A package is rewritten only when a file in it changed: an unchanged
# package keeps browsers' caches valid.
#
# Music is baked twice: MP3 for the desktop, and Ogg with loop points for mixers whose MP3 decoder
# ignores the LAME tag that makes the MP3 loop without a seam, as the browser build's does. The
# browser gets the Ogg only, and the MP3's name leads to it (SDL_mixer tells the format from the
# bytes, not from the name), so the game asks for its tracks by the same names everywhere.
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(SORT _files)
set(_twins "")
foreach(_file ${_files})
  if(_file MATCHES "\\.mp3$")
    string(REGEX REPLACE "\\.mp3$" ".ogg" _ogg "${_file}")
    if(EXISTS ${ASSET_DIR}/${_ogg})
      list(APPEND _twins ${_file})
    endif()
  endif()
endforeach()
if(_twins)
  list(REMOVE_ITEM _files ${_twins})
endif()

# Late: the match table's pictures and sounds, the story's ending pictures (seen only after days
# at the table), and every music track (the menu's starts once it is there). Their layouts stay
# early: they are small, and every kind's layout is read at start-up.
set(_early "")
set(_late "")
foreach(_file ${_files})
  if((_file MATCHES "^screens/(baby_match|ending_slide)/" AND NOT _file MATCHES "\\.(json|csv)$") OR
     _file MATCHES "(^|/)music_[^/]*$")
    list(APPEND _late ${_file})
  else()
    list(APPEND _early ${_file})
  endif()
endforeach()

# Large opaque pictures (the painted backdrops) go in as JPEGs under their PNG names, a fraction of
# the bytes for pictures without hard pixel edges; the game tells the format from the bytes. Small
# ones, any with transparency and any that a JPEG would not make a tenth smaller stay PNGs. JPEG_TOOL is tm_web_jpeg; without it all stay PNGs.
set(_jpeg_from 100000)
set(_jpeg_quality 90)

# Fonts go in cut down to the scripts the game writes in (Latin, Cyrillic, punctuation and
# common symbols) plus every character of the texts in the assets (translations, layouts). Their
# shaping tables and hinting stay, so a kept character looks exactly as on the desktop.
set(_unicodes "U+0020-007E,U+00A0-024F,U+0300-036F,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-22FF,U+25A0-27BF,U+FFFD")

# pack(PACKAGE FILES...): PACKAGE.data and PACKAGE.data.js in OUT_DIR from the given files.
function(pack _name)
  set(_files ${ARGN})
  set(_mine "")
  foreach(_twin ${_twins})
    string(REGEX REPLACE "\\.mp3$" ".ogg" _ogg "${_twin}")
    if(_ogg IN_LIST _files)
      list(APPEND _mine ${_twin})
    endif()
  endforeach()
  set(_manifest "loader: requests with the table of files, and failures, go to the page\nlinked as OGG: ${_mine}\nfonts cut to: ${_unicodes}\nJPEG: '${JPEG_TOOL}' from ${_jpeg_from} bytes at ${_jpeg_quality}\n")
  foreach(_file ${_files})
    file(SHA256 ${ASSET_DIR}/${_file} _hash)
    string(APPEND _manifest "${_hash} ${_file}\n")
  endforeach()
  set(_manifest_file ${OUT_DIR}/${_name}.data.manifest)
  if(EXISTS ${_manifest_file} AND EXISTS ${OUT_DIR}/${_name}.data AND EXISTS ${OUT_DIR}/${_name}.data.js)
    file(READ ${_manifest_file} _old)
    if(_old STREQUAL _manifest)
      return()
    endif()
  endif()
  list(LENGTH _files _count)
  message(STATUS "Packing ${_count} asset files into ${_name}.data")
  # The page waits for each package to say it has arrived, even for an empty one.
  set(_arrived "(Module['tmPackageArrived'] || function () {})('${_name}')")
  if(_count EQUAL 0)   # the packager refuses an empty list; a build without assets still runs
    file(WRITE ${OUT_DIR}/${_name}.data "")
    file(WRITE ${OUT_DIR}/${_name}.data.js "// no assets\n${_arrived};\n")
    file(WRITE ${_manifest_file} "${_manifest}")
    return()
  endif()
  set(_cut_dir ${OUT_DIR}/${_name}.fonts)
  file(REMOVE_RECURSE ${_cut_dir})
  file(MAKE_DIRECTORY ${_cut_dir})
  set(_jpeg_dir ${OUT_DIR}/${_name}.jpeg)
  file(REMOVE_RECURSE ${_jpeg_dir})
  set(_texts "")
  foreach(_file ${_early} ${_late})
    if(_file MATCHES "\\.(csv|json)$")
      file(READ ${ASSET_DIR}/${_file} _content)
      string(APPEND _texts "${_content}")
    endif()
  endforeach()
  file(WRITE ${_cut_dir}/texts.txt "${_texts}")
  set(_args "")
  foreach(_file ${_files})
    if(_file MATCHES "\\.(ttf|otf)$")
      get_filename_component(_dir ${_cut_dir}/${_file} DIRECTORY)
      file(MAKE_DIRECTORY ${_dir})
      execute_process(
        COMMAND ${SUBSETTER} ${ASSET_DIR}/${_file} --unicodes=${_unicodes}
                --text-file=${_cut_dir}/texts.txt --layout-features=* --output-file=${_cut_dir}/${_file}
        RESULT_VARIABLE _rc ERROR_VARIABLE _err)
      if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "cutting ${_file} failed (${_rc}): ${_err}")
      endif()
      list(APPEND _args ${_cut_dir}/${_file}@/assets/${_file})
    elseif(JPEG_TOOL AND _file MATCHES "\\.png$")
      file(SIZE ${ASSET_DIR}/${_file} _size)
      set(_source ${ASSET_DIR}/${_file})
      if(_size GREATER_EQUAL _jpeg_from)
        get_filename_component(_dir ${_jpeg_dir}/${_file} DIRECTORY)
        file(MAKE_DIRECTORY ${_dir})
        execute_process(COMMAND ${JPEG_TOOL} ${ASSET_DIR}/${_file} ${_jpeg_dir}/${_file} ${_jpeg_quality}
                        RESULT_VARIABLE _rc ERROR_VARIABLE _err)
        if(_rc EQUAL 0)
          # A picture of hard flat shapes may come out larger: it stays a PNG then.
          file(SIZE ${_jpeg_dir}/${_file} _jpeg_size)
          math(EXPR _jpeg_size "${_jpeg_size} * 10 / 9")
          if(_jpeg_size LESS _size)
            set(_source ${_jpeg_dir}/${_file})
          endif()
        elseif(NOT _rc EQUAL 3)   # 3: not opaque, stays a PNG
          message(FATAL_ERROR "making a JPEG of ${_file} failed (${_rc}): ${_err}")
        endif()
      endif()
      list(APPEND _args ${_source}@/assets/${_file})
    else()
      list(APPEND _args ${ASSET_DIR}/${_file}@/assets/${_file})
    endif()
  endforeach()

  # Run in the output folder with bare names: the loader names its package by the path it was
  # given.
  execute_process(
    COMMAND ${PYTHON} ${PACKAGER} ${_name}.data --preload ${_args}
            --js-output=${_name}.data.js --no-node
    WORKING_DIRECTORY ${OUT_DIR}
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "file_packager failed (${_rc})")
  endif()
  set(_links "")
  foreach(_twin ${_mine})
    string(APPEND _links "'/assets/${_twin}',")
  endforeach()
  # Once the package's files are in place (a late package arrives while the game runs, long after
  # preRun): the MP3 names of tracks packed as OGG only, then the page hears of it.
  file(READ ${OUT_DIR}/${_name}.data.js _loader)
  set(_done "Module['removeRunDependency']('datafile_${_name}.data');")
  string(FIND "${_loader}" "${_done}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${_name}.data.js: the packager's loader has no end to hook on")
  endif()
  string(REPLACE "${_done}"
    "[${_links}].forEach(function (mp3) {
            var slash = mp3.lastIndexOf('/');
            FS.mkdirTree(mp3.slice(0, slash));
            FS.symlink(mp3.slice(slash + 1).replace(/\\.mp3$/, '.ogg'), mp3);
          });
          ${_arrived};
          ${_done}" _loader "${_loader}")
  # A failed download is the page's to handle (the late package can be asked for again), not
  # an exception thrown from a request's handler.
  foreach(_throw "throw new Error(\"NetworkError for: \" + packageName);"
                 "throw new Error(xhr.statusText + \" : \" + xhr.responseURL);")
    string(FIND "${_loader}" "${_throw}" _at)
    if(_at EQUAL -1)
      message(FATAL_ERROR "${_name}.data.js: the packager's loader has no '${_throw}' to replace")
    endif()
  endforeach()
  # The page watches the request (a download that stops sending is given up) and may abort it;
  # with the package's table of files it can read a file from the package as soon as it is here.
  string(FIND "${_loader}" "xhr.send(null);" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${_name}.data.js: the packager's loader has no request to hand to the page")
  endif()
  string(REPLACE "xhr.send(null);"
    "xhr.send(null);
        (Module['tmPackageRequested'] || function () {})(packageName, xhr, metadata['files']);" _loader "${_loader}")
  string(REPLACE "throw new Error(\"NetworkError for: \" + packageName);"
    "(Module['tmPackageFailed'] || function (name, why) { throw new Error(why + ' for: ' + name); })(packageName, 'network error');"
    _loader "${_loader}")
  string(REPLACE "throw new Error(xhr.statusText + \" : \" + xhr.responseURL);"
    "(Module['tmPackageFailed'] || function (name, why) { throw new Error(why + ' for: ' + name); })(packageName, 'status ' + xhr.status);"
    _loader "${_loader}")
  file(WRITE ${OUT_DIR}/${_name}.data.js "${_loader}")
  file(WRITE ${_manifest_file} "${_manifest}")
endfunction()

pack(${NAME} ${_early})
pack(${NAME}-late ${_late})
