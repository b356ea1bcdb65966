# Bakes the asset sources that live beside each element under src/game into ${TM_ASSET_DIR},
# mirroring their folders:
#   *.svg           -> *.png              (rsvg-convert, at TM_PICTURE_DENSITY times the size the
#                                          SVG declares, marked with that density; see below)
#   *.sfx           -> *.mp3              (tm_synth to WAV, then lame)
#   *.music         -> *.mp3 and *.ogg    (tm_synth renders one seamless loop period)
#   *.babble        -> *.mp3              (espeak-ng and sox, see BakeBabble.cmake, then lame)
#   *.json, *.csv   -> copied as they are (layouts, translation tables)
# plus the DejaVu fonts with their licence and a contact sheet of every picture. Each output is a
# custom command that depends on its own source, so an unchanged source is never baked again.
find_program(TM_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TM_LAME lame REQUIRED)
find_program(TM_OGGENC oggenc REQUIRED)
find_program(TM_VORBISCOMMENT vorbiscomment REQUIRED)
find_program(TM_ESPEAK espeak-ng REQUIRED)
find_program(TM_SOX sox REQUIRED)
# Lossless recompression of the baked pictures (about a quarter smaller); without it they are
# only larger.
find_program(TM_OPTIPNG optipng)
if(NOT TM_OPTIPNG)
  message(STATUS "optipng not found: pictures are baked without recompression (scripts/setup.sh installs it)")
endif()

if(TM_ASSETS_SHARED)
  # The other tree bakes (see SharedAssets.cmake); its work folder holds the intermediate files.
  set(TM_ASSET_WORK_DIR ${TM_ASSETS_FROM}/asset_work CACHE INTERNAL "Intermediate files of the asset bake" FORCE)
  add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} --build ${TM_ASSETS_FROM} --target assets
    COMMENT "Assets of ${TM_ASSETS_FROM}" VERBATIM USES_TERMINAL)
  include(AssetsBeforePrograms)
  return()
endif()
set(TM_ASSET_WORK_DIR ${CMAKE_BINARY_DIR}/asset_work CACHE INTERNAL "Intermediate files of the asset bake" FORCE)
set(_game_src ${PROJECT_SOURCE_DIR}/src/game)
set(_outputs "")
set(_pictures "")
# Frames of a music loop's own sound coded on each side of its seam (the header's delay and
# padding fields hold at most 4095 frames in all, LAME's own included).
set(_loop_context_frames 2048)

# _tm_asset_paths(<source> <new extension> <out var>): the source's place in the asset tree.
function(_tm_asset_path source extension out_var)
  file(RELATIVE_PATH rel ${_game_src} ${source})
  get_filename_component(dir ${rel} DIRECTORY)
  get_filename_component(stem ${rel} NAME_WLE)
  if(dir)
    set(${out_var} ${dir}/${stem}${extension} PARENT_SCOPE)
  else()
    set(${out_var} ${stem}${extension} PARENT_SCOPE)
  endif()
endfunction()

# Pictures are baked at twice their design size, so they stay as sharp as text on screens with two
# pixels to a design pixel (high-density displays, a 2560x1440 window). Each file says its density
# in a chunk of its own; the game lays a picture out at its design size whatever its pixels, and
# halves it when it loads into a small window.
set(TM_PICTURE_DENSITY 2)
file(GLOB_RECURSE _svg_sources CONFIGURE_DEPENDS ${_game_src}/*.svg)
foreach(source ${_svg_sources})
  _tm_asset_path(${source} .png rel)
  set(out ${TM_ASSET_DIR}/${rel})
  set(raw ${TM_ASSET_WORK_DIR}/${rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  get_filename_component(raw_dir ${raw} DIRECTORY)
  set(_squeeze "")
  if(TM_OPTIPNG)
    set(_squeeze COMMAND ${TM_OPTIPNG} -quiet -o2 ${raw})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir} ${raw_dir}
    COMMAND ${TM_RSVG_CONVERT} --zoom ${TM_PICTURE_DENSITY} --format png --output ${raw} ${source}
    ${_squeeze}
    COMMAND tm_png_density ${raw} ${out} ${TM_PICTURE_DENSITY}
    DEPENDS ${source} tm_png_density
    COMMENT "Picture ${rel}" VERBATIM)
  list(APPEND _outputs ${out})
  list(APPEND _pictures ${out})
endforeach()

file(GLOB_RECURSE _sound_sources CONFIGURE_DEPENDS ${_game_src}/*.sfx ${_game_src}/*.music)
foreach(source ${_sound_sources})
  _tm_asset_path(${source} .wav wav_rel)
  _tm_asset_path(${source} .mp3 rel)
  set(wav ${TM_ASSET_WORK_DIR}/${wav_rel})
  set(out ${TM_ASSET_DIR}/${rel})
  get_filename_component(wav_dir ${wav} DIRECTORY)
  get_filename_component(out_dir ${out} DIRECTORY)
  if(source MATCHES "\\.music$")
    # A loop is encoded with a little of its own end before it and of its start after it, so the
    # seam is coded as it is heard, not as a cut from silence; then those frames are marked to be
    # dropped. MP3: as encoder delay and padding in the LAME tag, which mpg123 honours, so the
    # decoded track is the rendered loop sample for sample. Ogg (for decoders that ignore the LAME
    # tag, such as dr_mp3 in the browser's mixer): as the mixer's LOOPSTART and LOOPLENGTH
    # comments, so the repeats jump from the loop's end back to its start.
    _tm_asset_path(${source} .context.wav context_rel)
    _tm_asset_path(${source} .loop.txt tags_rel)
    _tm_asset_path(${source} .ogg ogg_rel)
    set(context ${TM_ASSET_WORK_DIR}/${context_rel})
    set(tags ${TM_ASSET_WORK_DIR}/${tags_rel})
    set(ogg ${TM_ASSET_DIR}/${ogg_rel})
    add_custom_command(OUTPUT ${wav} ${context} ${tags}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir}
      COMMAND tm_synth ${source} ${wav} --loop-context ${_loop_context_frames} ${context} ${tags}
      DEPENDS ${source} tm_synth
      COMMENT "Synthesising ${wav_rel}" VERBATIM)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${TM_LAME} --quiet --noreplaygain -q 2 -V 2 ${context} ${out}
      COMMAND tm_mp3_loop ${out} ${_loop_context_frames}
      DEPENDS ${context} tm_mp3_loop
      COMMENT "Encoding ${rel}" VERBATIM)
    # Quality 8: at the jump two codings of the seam meet, and their difference must stay below
    # the wave's own sample-to-sample bends (at 5 and 6 it does not).
    add_custom_command(OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${TM_OGGENC} --quiet --quality 8 --output ${ogg} ${context}
      COMMAND ${TM_VORBISCOMMENT} --write --commentfile ${tags} ${ogg}
      DEPENDS ${context} ${tags}
      COMMENT "Encoding ${ogg_rel}" VERBATIM)
    list(APPEND _outputs ${ogg})
  else()
    add_custom_command(OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir}
      COMMAND tm_synth ${source} ${wav}
      DEPENDS ${source} tm_synth
      COMMENT "Synthesising ${wav_rel}" VERBATIM)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${TM_LAME} --quiet --noreplaygain -q 2 -V 2 ${wav} ${out}
      DEPENDS ${wav}
      COMMENT "Encoding ${rel}" VERBATIM)
  endif()
  list(APPEND _outputs ${out})
endforeach()

# Babies' babbles: a voice speaking nonsense syllables, shaped to a small child's.
file(GLOB_RECURSE _babble_sources CONFIGURE_DEPENDS ${_game_src}/*.babble)
foreach(source ${_babble_sources})
  _tm_asset_path(${source} .wav wav_rel)
  _tm_asset_path(${source} .mp3 rel)
  set(wav ${TM_ASSET_WORK_DIR}/${wav_rel})
  set(out ${TM_ASSET_DIR}/${rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -DRECIPE=${source} -DOUT=${wav} -DESPEAK=${TM_ESPEAK} -DSOX=${TM_SOX}
            -P ${PROJECT_SOURCE_DIR}/cmake/BakeBabble.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/BakeBabble.cmake
    COMMENT "Voicing ${wav_rel}" VERBATIM)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${TM_LAME} --quiet --noreplaygain -q 2 -V 2 ${wav} ${out}
    DEPENDS ${wav}
    COMMENT "Encoding ${rel}" VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

file(GLOB_RECURSE _data_sources CONFIGURE_DEPENDS ${_game_src}/*.json ${_game_src}/*.csv)
foreach(source ${_data_sources})
  file(RELATIVE_PATH rel ${_game_src} ${source})
  set(out ${TM_ASSET_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Copying ${rel}" VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

# Fonts: Debian's DejaVu, with its licence beside it.
set(_font_dir /usr/share/fonts/truetype/dejavu)
set(_font_licence /usr/share/doc/fonts-dejavu-core/copyright)
foreach(source ${_font_dir}/DejaVuSans.ttf ${_font_dir}/DejaVuSans-Bold.ttf ${_font_licence})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-dejavu-core (scripts/setup.sh)")
  endif()
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "copyright")
    set(name LICENSE-DejaVu.txt)
  endif()
  set(out ${TM_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Copying fonts/${name}" VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

# The display face of titles and headings: Debian's Comfortaa, rounded like the ward's shapes and
# with Cyrillic, its licence beside it.
set(_display_dir /usr/share/fonts/truetype/comfortaa)
set(_display_licence /usr/share/doc/fonts-comfortaa/copyright)
foreach(source ${_display_dir}/Comfortaa-Bold.ttf ${_display_licence})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-comfortaa (scripts/setup.sh)")
  endif()
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "copyright")
    set(name LICENSE-Comfortaa.txt)
  endif()
  set(out ${TM_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Copying fonts/${name}" VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

# Contact sheet of every picture, to judge the set side by side.
set(_sheet_svg ${TM_ASSET_WORK_DIR}/assets_contact_sheet.svg)
set(_sheet ${CMAKE_BINARY_DIR}/assets_contact_sheet.png)
add_custom_command(OUTPUT ${_sheet}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TM_ASSET_WORK_DIR}
  COMMAND tm_contact_sheet ${_sheet_svg} ${TM_ASSET_DIR} ${_pictures}
  COMMAND ${TM_RSVG_CONVERT} --format png --output ${_sheet} ${_sheet_svg}
  DEPENDS ${_pictures} tm_contact_sheet
  COMMENT "Contact sheet of ${CMAKE_BINARY_DIR}/assets" VERBATIM)

add_custom_target(assets ALL DEPENDS ${_outputs} ${_sheet})

include(AssetsBeforePrograms)
