# The receiver's own test, and reports from the game to the receiver over HTTPS on 127.0.0.1,
# each with a certificate made at run time (openssl) and Debian's python3. A cross build runs the
# game's side through its emulator (the Windows build under Wine) against the same receiver, on
# this machine; the receiver's own test is the desktop build's.
find_package(Python3 COMPONENTS Interpreter)
find_program(TM_OPENSSL openssl)
if(Python3_Interpreter_FOUND AND TM_OPENSSL)
  set(_receiver ${PROJECT_SOURCE_DIR}/tools/report_receiver)
  set(_run_with "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(_run_with --run-with ${CMAKE_CROSSCOMPILING_EMULATOR})
  else()
    add_test(NAME ReportReceiver.StoresReportsAndRefusesTheRest
             COMMAND ${Python3_EXECUTABLE} -W error ${_receiver}/test_report_receiver.py)
    set_tests_properties(ReportReceiver.StoresReportsAndRefusesTheRest PROPERTIES TIMEOUT 120)
  endif()
  add_test(NAME ReportsEndToEnd.FromTheGameToTheReceiver
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/end_to_end.py ${_run_with} $<TARGET_FILE:${program}>
                   ${_receiver}/report_receiver.py)
  set_tests_properties(ReportsEndToEnd.FromTheGameToTheReceiver
                       PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
endif()
