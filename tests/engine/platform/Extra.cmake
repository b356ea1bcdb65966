# The HTTPS tests run their own TLS server with a certificate made at run time.
find_package(OpenSSL REQUIRED)
target_link_libraries(${program} PRIVATE OpenSSL::SSL OpenSSL::Crypto)
