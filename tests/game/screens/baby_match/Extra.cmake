# The match screen's tests play the real game from its start-up, through the menu, from the baked
# assets.
if(TARGET assets)
  add_dependencies(${program} assets)
endif()
target_link_libraries(${program} PRIVATE startup)
# Under the sanitizers every frame costs many times more: the bot plays fewer days there.
if(TM_SANITIZE)
  target_compile_definitions(${program} PRIVATE TM_BOT_DAYS=5)
else()
  target_compile_definitions(${program} PRIVATE TM_BOT_DAYS=30)
endif()
