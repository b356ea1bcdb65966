# Libraries of the platform layer. Desktop takes Debian's packages; the browser build takes the same
# libraries built for WebAssembly into a prefix (see scripts/), with their static targets.
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)   # no version argument: Debian's version file is broken
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
get_target_property(_engine_type engine TYPE)
if(_engine_type STREQUAL "INTERFACE_LIBRARY")
  set(_scope INTERFACE)
else()
  set(_scope PUBLIC)
endif()
if(EMSCRIPTEN)
  target_link_libraries(engine ${_scope} SDL2::SDL2-static SDL2_image::SDL2_image-static
                        SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static nlohmann_json::nlohmann_json)
  target_compile_options(engine ${_scope} -sUSE_SDL=0)
  target_link_options(engine ${_scope} -sFETCH=1)   # HttpClient on the browser's fetch
elseif(WIN32)
  # The Windows build links everything in (see scripts/build-windows.sh): one program, no DLLs.
  find_package(CURL REQUIRED CONFIG)
  target_link_libraries(engine ${_scope} SDL2::SDL2-static SDL2_image::SDL2_image-static
                        SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static CURL::libcurl
                        nlohmann_json::nlohmann_json)
  # Each program starts at its own main(); the windowed subsystem still enters there.
  target_compile_definitions(engine ${_scope} SDL_MAIN_HANDLED)
else()
  find_package(CURL REQUIRED)
  # Read directly as well as through SDL_image: dense pictures are halved row by row as they decode.
  find_package(PNG REQUIRED)
  target_link_libraries(engine ${_scope} SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                        SDL2_mixer::SDL2_mixer CURL::libcurl PNG::PNG nlohmann_json::nlohmann_json)
  target_compile_definitions(engine ${_scope} TM_HAVE_LIBPNG=1)
endif()

# The build features the game asks the platform about (eng::System::has_feature).
target_compile_definitions(engine ${_scope} TM_FEATURE_DEBUG=$<BOOL:${TM_FEATURE_DEBUG}>
                           TM_FEATURE_WEB=$<BOOL:${TM_FEATURE_WEB}>)
