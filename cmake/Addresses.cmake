# The addresses the game talks to or sends the player to. All empty by default: a build whose
# owner has named no receiver sends nothing anywhere, and a link without an address is not shown.
set(TM_REPORT_ENDPOINT "" CACHE STRING "Usage reports: the receiver's address (https://...); empty turns reports off")
set(TM_FEEDBACK_URL "" CACHE STRING "Feedback form on desktops and in the browser (https://...)")
set(TM_FEEDBACK_URL_ANDROID "" CACHE STRING "Feedback form on Android (https://...)")
set(TM_FEEDBACK_URL_IOS "" CACHE STRING "Feedback form on iOS (https://...)")
set(TM_STORE_URL "" CACHE STRING "The game's store page, without a query (https://...)")

include(${CMAKE_CURRENT_LIST_DIR}/AddressCheck.cmake)

foreach(variable TM_REPORT_ENDPOINT TM_FEEDBACK_URL TM_FEEDBACK_URL_ANDROID TM_FEEDBACK_URL_IOS TM_STORE_URL)
  tm_check_address(${variable})
endforeach()
if(TM_STORE_URL MATCHES "[?#]")
  message(FATAL_ERROR "TM_STORE_URL is the page's address without a query: the game adds its own")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildAddresses.hpp.in ${CMAKE_BINARY_DIR}/generated/game/BuildAddresses.hpp @ONLY)
