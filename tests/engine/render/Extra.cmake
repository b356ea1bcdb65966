# The showcase screen is rendered and compared with its stored picture.
target_link_libraries(${program} PRIVATE showcase)
