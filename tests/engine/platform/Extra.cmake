# The HTTPS tests run their own TLS server with a certificate made at run time (not in the
# Windows build, which has neither those tests nor OpenSSL).
if(NOT WIN32)
  find_package(OpenSSL REQUIRED)
  target_link_libraries(${program} PRIVATE OpenSSL::SSL OpenSSL::Crypto)
endif()
