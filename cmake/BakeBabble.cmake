# Bakes one babble recipe (*.babble) to a WAV: espeak-ng speaks the recipe's nonsense syllables in
# a high voice, sox trims the silence around them, raises pitch and formants to a small child's,
# bends the pitch as the recipe says, softens the top and gives the room a touch of reverb.
#   cmake -DRECIPE=<file.babble> -DOUT=<file.wav> -DESPEAK=<espeak-ng> -DSOX=<sox> -P BakeBabble.cmake
# A recipe holds "key value" lines ('#' starts a comment):
#   text  ba, ba?      what is spoken (punctuation shapes the voice's own tune)
#   speed 110          words per minute
#   pitch 99           espeak-ng's pitch, 0-99
#   gap   6            pause between words, in 10 ms
#   shift 500          cents sox raises it by
#   bend  0.02,400,0.2 sox bend triples: delay,cents,duration (optional)
#   tremolo 6 15       sox tremolo speed and depth (optional)
foreach(var RECIPE OUT ESPEAK SOX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BakeBabble.cmake needs -D${var}=...")
  endif()
endforeach()

set(text "")
set(speed 110)
set(pitch 99)
set(gap 4)
set(shift 500)
set(bend "")
set(tremolo "6 12")
file(STRINGS ${RECIPE} lines)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line MATCHES "^([a-z]+)[ \t]+(.+)$")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(text STREQUAL "")
  message(FATAL_ERROR "${RECIPE}: no text")
endif()

get_filename_component(dir ${OUT} DIRECTORY)
get_filename_component(stem ${OUT} NAME_WE)
set(raw ${dir}/${stem}.spoken.wav)
set(trimmed ${dir}/${stem}.trimmed.wav)
file(MAKE_DIRECTORY ${dir})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${RECIPE}: ${ARGN} failed: ${err}")
  endif()
endfunction()

run(${ESPEAK} -v en+f4 -p ${pitch} -s ${speed} -g ${gap} -w ${raw} "${text}")
run(${SOX} ${raw} ${trimmed} silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse)
separate_arguments(bend_args UNIX_COMMAND "${bend}")
separate_arguments(tremolo_args UNIX_COMMAND "${tremolo}")
set(bend_effect "")
if(bend_args)
  set(bend_effect bend ${bend_args})
endif()
# Headroom first, so no step on the way clips; the peak is set last, below -3 dBFS.
run(${SOX} ${trimmed} ${OUT} gain -10 highpass 180 pitch ${shift} ${bend_effect} sinc -4200
    tremolo ${tremolo_args} reverb 12 50 40 fade 0.015 -0 0.12 norm -5)
