# The game's tests build its layouts and pictures from the baked assets; the menu, the story and
# the reports run the start-up itself.
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
target_link_libraries(${program} PRIVATE startup)
