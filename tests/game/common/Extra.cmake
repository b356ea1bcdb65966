# Which addresses the build takes: https, or plain http to this machine only, and nothing that
# could break out of the text the address is written into.
set(_taken "https://forms.example.org/f?x=1&y=2" "http://127.0.0.1:8080/report" "http://localhost/r")
set(_refused "http://forms.example.org/f" "https://forms.example.org/a\"b" "https://x.example.org/a b"
             "https://x.example.org/\\\\n" "file:///etc/passwd" "https://" "http://127.0.0.1.example.org/"
             "javascript:alert(1)")
set(_n 0)
foreach(kind taken refused)
  foreach(address ${_${kind}})
    math(EXPR _n "${_n} + 1")
    add_test(NAME BuildAddresses.${kind}_${_n}
             COMMAND ${CMAKE_COMMAND} "-DADDRESS=${address}" -P ${PROJECT_SOURCE_DIR}/cmake/AddressCheck.cmake)
    if(kind STREQUAL "refused")
      set_tests_properties(BuildAddresses.${kind}_${_n} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
endforeach()
