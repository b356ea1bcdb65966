# The Windows build of `tallowmere`: a windowed program (no console window on start) with the
# game's icon, version and manifest as resources. Built by scripts/build-windows.sh, which also
# gathers the folder and zip a player unpacks.
enable_language(RC)
set_target_properties(tallowmere PROPERTIES WIN32_EXECUTABLE ON)

# The icon from the game's own picture, drawn at each size Windows shows (Explorer's lists, the
# title bar, the task bar, large tiles) rather than scaled from one.
find_program(TM_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_icon_svg ${PROJECT_SOURCE_DIR}/src/game/global/img_icon.svg)
set(_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(TM_WINDOWS_ICON ${_icon_dir}/tallowmere.ico)
set(_icon_pictures "")
set(_icon_entries "")
foreach(size 16 24 32 48 64 256)
  set(_png ${_icon_dir}/icon-${size}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}
    COMMAND ${TM_RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${_png} ${_icon_svg}
    DEPENDS ${_icon_svg} VERBATIM)
  list(APPEND _icon_pictures ${_png})
  list(APPEND _icon_entries ${size}:${_png})
endforeach()
add_custom_command(OUTPUT ${TM_WINDOWS_ICON}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/WindowsIcon.py ${TM_WINDOWS_ICON} ${_icon_entries}
  DEPENDS ${_icon_pictures} ${PROJECT_SOURCE_DIR}/cmake/WindowsIcon.py
  COMMENT "Packing the Windows icon" VERBATIM)

set(TM_WINDOWS_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/windows/tallowmere.manifest)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/tallowmere.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tallowmere.rc @ONLY)
target_sources(tallowmere PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tallowmere.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tallowmere.rc PROPERTIES
  OBJECT_DEPENDS "${TM_WINDOWS_ICON};${TM_WINDOWS_MANIFEST}")
