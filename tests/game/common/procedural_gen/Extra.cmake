# The match sweep runs 100,000 matches per case; the sanitizer build checks the same properties on
# a tenth of them to stay quick.
if(TM_SANITIZE)
  target_compile_definitions(${program} PRIVATE TM_GENERATION_SWEEP_MATCHES=10000)
endif()
