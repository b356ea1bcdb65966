# The browser build of `tallowmere`: tallowmere.js + tallowmere.wasm, the assets packed into
# tallowmere.data + tallowmere.data.js, and our own index.html, all in the build folder; and from
# them the folder to publish, site/.
# Built by scripts/build-web.sh, which bakes the assets with the desktop build first.
set(TM_WEB_ASSET_DIR "${TM_ASSET_DIR}" CACHE PATH "Baked asset folder that the browser build loads")
set(TM_WEB_JPEG_TOOL "" CACHE FILEPATH "tm_web_jpeg of a desktop build: large opaque pictures go in as JPEGs")
set(_web_dir ${PROJECT_SOURCE_DIR}/web)

set_target_properties(tallowmere PROPERTIES SUFFIX ".js")   # index.html is ours, not emcc's
# Debian's emcc runs its JS optimiser with node and needs Debian's acorn module to be found.
if(EXISTS /usr/share/nodejs/acorn)
  set_target_properties(tallowmere PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
target_link_options(tallowmere PRIVATE
  -sUSE_SDL=0
  # SDL's audio and main-loop code call these JS helpers; a literal "$" would not survive the
  # generators, so the list comes from a file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_dir}/js_deps.json"
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
  # The page makes the WebGL context (index.html); SDL's renderer needs none of its extensions.
  -sGL_PREINITIALIZED_CONTEXT=1 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The usage reports' POSTs stay in memory: no IndexedDB cache for fetches, opened at start.
  -sFETCH_SUPPORT_INDEXEDDB=0
  # Mounts the player's folder on IndexedDB and loads it before main().
  "--pre-js=${_web_dir}/pre.js")
set_property(TARGET tallowmere APPEND PROPERTY LINK_DEPENDS
  ${_web_dir}/js_deps.json ${_web_dir}/pre.js)

# The assets go into their own packages (see WebPackage.cmake) so that a changed picture repacks them without relinking;
# a package is rewritten only when a file in it changed, which keeps browsers' caches valid.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Debian's fonttools; it runs on Debian's own Python.
find_program(TM_FONT_SUBSETTER pyftsubset REQUIRED)
add_custom_target(web_assets ALL
  COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${TM_WEB_ASSET_DIR} -DOUT_DIR=${CMAKE_BINARY_DIR}
          -DNAME=tallowmere -DPYTHON=${Python3_EXECUTABLE}
          -DPACKAGER=${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
          -DSUBSETTER=${TM_FONT_SUBSETTER} -DJPEG_TOOL=${TM_WEB_JPEG_TOOL}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebPackage.cmake
  BYPRODUCTS ${CMAKE_BINARY_DIR}/tallowmere.data ${CMAKE_BINARY_DIR}/tallowmere.data.js
             ${CMAKE_BINARY_DIR}/tallowmere-late.data ${CMAKE_BINARY_DIR}/tallowmere-late.data.js
  COMMENT "Packing the assets for the browser"
  VERBATIM)

configure_file(${_web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# The folder a host serves, site/: index.html, the program and the packages by digest names, each
# with its gzip and brotli copies, and nothing else (see scripts/web-publish.mjs).
find_program(TM_NODE node REQUIRED)
add_custom_target(web_site ALL
  COMMAND ${TM_NODE} ${PROJECT_SOURCE_DIR}/scripts/web-publish.mjs ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/site
  COMMENT "Publishing the browser build into site/"
  VERBATIM)
add_dependencies(web_site tallowmere web_assets)
