# The mix's loudest overlap is played from the game's own baked sounds.
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
