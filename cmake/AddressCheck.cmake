# Only https, with nothing in the address that could end the text it is written into; plain
# http only to this machine's own loopback address.
function(tm_check_address variable)
  set(address "${${variable}}")
  if(address STREQUAL "")
    return()
  endif()
  set(url_chars "[A-Za-z0-9._~:/?#@!$&()*+,;=%-]")
  if(address MATCHES "^https://[A-Za-z0-9]${url_chars}*$")
    return()
  endif()
  if(address MATCHES "^http://(127\\.0\\.0\\.1|localhost)(:[0-9]+)?(/${url_chars}*)?$")
    return()
  endif()
  message(FATAL_ERROR "${variable} must be an https:// address (plain http only to 127.0.0.1 or "
                      "localhost) of URL characters only, not \"${address}\"")
endfunction()

# Run as a script (cmake -DADDRESS=... -P AddressCheck.cmake), it checks that one address.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tm_check_address(ADDRESS)
endif()
